#include "game/online/matchmaking/skill/trueskill.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace brambleton::TrueSkill {
namespace {

constexpr double Sqrt2 = 1.41421356237309504880;
constexpr double InvSqrt2Pi = 0.39894228040143267794;
constexpr int MaxSweeps = 100;
constexpr double Converged = 1e-12;  ///< Largest change of a site's parameters that ends the sweeps.
/// Below this the chance of the draw seen underflows, and the limits of the tails take over.
constexpr double SmallestProbability = 2.222758749e-162;

double Density(double x) {
    return InvSqrt2Pi * std::exp(-x * x / 2);
}

double Cumulative(double x) {
    return std::erfc(-x / Sqrt2) / 2;
}

/// The inverse of `Cumulative`, refined by Newton steps from a bisection start; it is needed once per call.
double InverseCumulative(double p) {
    double low = -40, high = 40;
    for (int i = 0; i < 80; ++i) {
        const double middle = (low + high) / 2;
        (Cumulative(middle) < p ? low : high) = middle;
    }
    double x = (low + high) / 2;
    for (int i = 0; i < 3; ++i) {
        const double density = Density(x);
        if (density <= 0) break;
        x -= (Cumulative(x) - p) / density;
    }
    return x;
}

// Mean and variance corrections for a standard normal shifted by t, truncated to the outcome seen: a win keeps the
// difference above the draw margin e, a draw keeps it within it.

/// Far in the lower tail the ratio of density to cumulative is taken from its asymptotic series, where the
/// cumulative itself would underflow.
constexpr double FarTail = -30;

double WinMean(double t, double e) {
    const double x = t - e;
    if (x < FarTail) {
        const double r = 1 / (x * x);
        return -x / (1 - r + 3 * r * r - 15 * r * r * r);
    }
    return Density(x) / Cumulative(x);
}

double WinVariance(double t, double e) {
    const double v = WinMean(t, e);
    return v * (v + t - e);
}

double DrawMean(double t, double e) {
    const double p = Cumulative(e - t) - Cumulative(-e - t);
    if (p < SmallestProbability) return t < 0 ? -t - e : -t + e;
    return (Density(-e - t) - Density(e - t)) / p;
}

double DrawVariance(double t, double e) {
    const double p = Cumulative(e - t) - Cumulative(-e - t);
    if (p < SmallestProbability) return 1;
    const double v = DrawMean(t, e);
    return v * v + ((e - t) * Density(e - t) + (e + t) * Density(e + t)) / p;
}

/// A Gaussian in natural form: precision and precision times mean, so that products are sums.
struct Natural {
    double precision = 0;
    double shifted = 0;

    static Natural FromMoments(double mean, double variance) { return {1 / variance, mean / variance}; }
    double Mean() const { return shifted / precision; }
    double Variance() const { return 1 / precision; }
    Natural operator*(Natural o) const { return {precision + o.precision, shifted + o.shifted}; }
    Natural operator/(Natural o) const { return {precision - o.precision, shifted - o.shifted}; }
};

using Matrix = std::vector<std::vector<double>>;

/// Solves `a x = b` in place by elimination with partial pivoting and gives det(a). `b` may hold several columns.
double Eliminate(Matrix a, Matrix& b) {
    const size_t n = a.size();
    double determinant = 1;
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t row = col + 1; row < n; ++row) {
            if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
        }
        if (pivot != col) {
            std::swap(a[pivot], a[col]);
            std::swap(b[pivot], b[col]);
            determinant = -determinant;
        }
        determinant *= a[col][col];
        if (a[col][col] == 0) return 0;
        for (size_t row = 0; row < n; ++row) {
            if (row == col) continue;
            const double factor = a[row][col] / a[col][col];
            for (size_t k = col; k < n; ++k) a[row][k] -= factor * a[col][k];
            for (size_t k = 0; k < b[row].size(); ++k) b[row][k] -= factor * b[col][k];
        }
    }
    for (size_t row = 0; row < n; ++row) {
        for (double& value : b[row]) value /= a[row][row];
    }
    return determinant;
}

Matrix Identity(size_t n) {
    Matrix m(n, std::vector<double>(n, 0));
    for (size_t i = 0; i < n; ++i) m[i][i] = 1;
    return m;
}

void RequirePlayers(size_t count) {
    if (count < 2) throw std::invalid_argument("a rating needs at least two players");
}

/// The performances of players ordered best first, each with its prior, and one Gaussian site per neighbouring
/// difference standing in for the truncation that the result puts on it.
class DifferenceChain {
public:
    DifferenceChain(const SkillParameters& parameters, std::vector<Natural> performances, std::vector<bool> draws)
        : performances(std::move(performances)),
          draws(std::move(draws)),
          sites(this->draws.size()),
          margin(InverseCumulative((parameters.DrawProbability + 1) / 2) * Sqrt2 * parameters.Beta) {
        Solve();
    }

    void Converge() {
        for (int sweep = 0; sweep < MaxSweeps; ++sweep) {
            double change = 0;
            for (size_t j = 0; j < sites.size(); ++j) change = std::max(change, Update(j));
            for (size_t j = sites.size(); j-- > 0;) change = std::max(change, Update(j));
            if (change < Converged) return;
        }
    }

    /// The message that the result sends to performance i: its marginal over its prior.
    Natural Evidence(size_t i) const { return Natural::FromMoments(mean[i], covariance[i][i]) / performances[i]; }

private:
    /// The joint Gaussian of all performances, from their priors and the sites.
    void Solve() {
        const size_t n = performances.size();
        Matrix precision(n, std::vector<double>(n, 0));
        Matrix shifted(n, std::vector<double>(1, 0));
        for (size_t i = 0; i < n; ++i) {
            precision[i][i] = performances[i].precision;
            shifted[i][0] = performances[i].shifted;
        }
        for (size_t j = 0; j < sites.size(); ++j) {
            const Natural& s = sites[j];
            precision[j][j] += s.precision;
            precision[j + 1][j + 1] += s.precision;
            precision[j][j + 1] -= s.precision;
            precision[j + 1][j] -= s.precision;
            shifted[j][0] += s.shifted;
            shifted[j + 1][0] -= s.shifted;
        }
        covariance = Identity(n);
        Matrix solved = shifted;
        Eliminate(precision, covariance);
        Eliminate(precision, solved);
        mean.assign(n, 0);
        for (size_t i = 0; i < n; ++i) mean[i] = solved[i][0];
    }

    /// Moment-matches site j against its cavity and gives how far the site moved.
    double Update(size_t j) {
        const double differenceMean = mean[j] - mean[j + 1];
        const double differenceVariance = covariance[j][j] + covariance[j + 1][j + 1] - 2 * covariance[j][j + 1];
        const Natural cavity = Natural::FromMoments(differenceMean, differenceVariance) / sites[j];
        const double m = cavity.Mean(), v = cavity.Variance(), c = std::sqrt(v);
        const double t = m / c, e = margin / c;
        const double meanShift = draws[j] ? DrawMean(t, e) : WinMean(t, e);
        const double varianceShrink = draws[j] ? DrawVariance(t, e) : WinVariance(t, e);
        const Natural updated = Natural::FromMoments(m + c * meanShift, v * (1 - varianceShrink)) / cavity;
        const double change =
            std::max(std::abs(updated.precision - sites[j].precision), std::abs(updated.shifted - sites[j].shifted));
        sites[j] = updated;
        Solve();
        return change;
    }

    std::vector<Natural> performances;
    std::vector<bool> draws;
    std::vector<Natural> sites;
    double margin;
    Matrix covariance;
    std::vector<double> mean;
};

}  // namespace

std::vector<Rating> NewRatings(const SkillParameters& parameters, std::span<const Rating> ratings,
                               std::span<const int> ranks) {
    RequirePlayers(ratings.size());
    if (ranks.size() != ratings.size()) throw std::invalid_argument("every player needs one rank");

    std::vector<size_t> order(ratings.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](size_t a, size_t b) { return ranks[a] < ranks[b]; });

    const double beta2 = parameters.Beta * parameters.Beta;
    const double tau2 = parameters.DynamicsFactor * parameters.DynamicsFactor;
    std::vector<Natural> performances;
    std::vector<bool> draws;
    for (size_t k = 0; k < order.size(); ++k) {
        const Rating& r = ratings[order[k]];
        performances.push_back(Natural::FromMoments(r.Mean, r.StandardDeviation * r.StandardDeviation + tau2 + beta2));
        if (k > 0) draws.push_back(ranks[order[k - 1]] == ranks[order[k]]);
    }

    DifferenceChain chain(parameters, performances, draws);
    chain.Converge();

    std::vector<Rating> result(ratings.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const Rating& r = ratings[order[k]];
        // The evidence reaches the skill through the performance's own noise.
        const Natural evidence = chain.Evidence(k);
        const double damping = 1 / (1 + beta2 * evidence.precision);
        const Natural skill = Natural::FromMoments(r.Mean, r.StandardDeviation * r.StandardDeviation + tau2) *
                              Natural{damping * evidence.precision, damping * evidence.shifted};
        result[order[k]] = {skill.Mean(), std::sqrt(skill.Variance())};
        if (!std::isfinite(result[order[k]].Mean) || !(result[order[k]].StandardDeviation > 0) ||
            !std::isfinite(result[order[k]].StandardDeviation)) {
            throw std::domain_error("the ratings are too far apart to be updated");
        }
    }
    return result;
}

double MatchQuality(const SkillParameters& parameters, std::span<const Rating> ratings) {
    RequirePlayers(ratings.size());
    // With d = A'mu the differences of neighbours' means, the quality is
    // sqrt(det(b2 A'A) / det(b2 A'A + A'SA)) * exp(-d' (b2 A'A + A'SA)^-1 d / 2).
    const size_t k = ratings.size() - 1;
    const double beta2 = parameters.Beta * parameters.Beta;
    Matrix noise(k, std::vector<double>(k, 0)), total(k, std::vector<double>(k, 0));
    Matrix differences(k, std::vector<double>(1, 0));
    for (size_t i = 0; i < k; ++i) {
        const double left = ratings[i].StandardDeviation * ratings[i].StandardDeviation;
        const double right = ratings[i + 1].StandardDeviation * ratings[i + 1].StandardDeviation;
        differences[i][0] = ratings[i].Mean - ratings[i + 1].Mean;
        noise[i][i] = 2 * beta2;
        total[i][i] = 2 * beta2 + left + right;
        if (i + 1 < k) {
            noise[i][i + 1] = noise[i + 1][i] = -beta2;
            const double shared = ratings[i + 1].StandardDeviation * ratings[i + 1].StandardDeviation;
            total[i][i + 1] = total[i + 1][i] = -beta2 - shared;
        }
    }
    Matrix none(k, std::vector<double>());
    const double noiseDeterminant = Eliminate(noise, none);
    Matrix solved = differences;
    const double totalDeterminant = Eliminate(total, solved);
    double exponent = 0;
    for (size_t i = 0; i < k; ++i) exponent += differences[i][0] * solved[i][0];
    return std::exp(-exponent / 2) * std::sqrt(noiseDeterminant / totalDeterminant);
}

}  // namespace brambleton::TrueSkill
