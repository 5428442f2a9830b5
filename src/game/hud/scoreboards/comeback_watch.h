#pragma once

#include "game/core/util/installed.h"

namespace brambleton {

/// Whom a points board marks as due a comeback once it has drawn a run's points. The match's score keeper installs it
/// as the program starts; until then the boards mark nobody.
class ComebackWatch : public Installed<ComebackWatch> {
public:
    virtual bool DueComeback(int networkNumber) const = 0;

protected:
    ~ComebackWatch() = default;
};

}  // namespace brambleton
