#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;
class LocalizedText;

/// Gives a text a font size of its own in each language that needs one. A text with best fit is left alone.
/// Our texts fit their boxes by best fit in every language, so no scene needs one.
class LocalizationFontSizeSwitcher : public Component {
public:
    void Describe(Fields& fields) override;

    int GetFontSizeForLanguage(const std::string& lang) const;

    void ClearAll();

    /// Keeps only the sizes that differ from the default, which is English's, else the text's own.
    void SetDict(const std::map<std::string, int>& dict);
    const std::map<std::string, int>& Sizes() const { return perLanguageSizes; }

    void OnLocalizationChange();

    /// Only true when this call did it.
    bool CheckInitialized();

    int defaultFontSize = -1;

private:
    void OnCreate() override;
    void OnEnable() override;

    /// Content stores the sizes as two lists of which only the common length counts.
    std::vector<std::string> _keys;
    std::vector<int> _values;

    std::map<std::string, int> perLanguageSizes;
    Ref<Label> textComponent;
    bool initialized = false;
};

/// The sizes that an editor offers for the switcher. The game never reads them, so the finished scenes keep none.
class LocalizationFontSizeSwitcherSettings : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<int> allowedFontSizes;
};

/// A line of a tip: a key and its value.
class TipInfoLine : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Label> keyText;
    Ref<Label> valueText;
};

/// Mirrors a text back while the camera is flipped on exactly one axis, so that it stays readable.
class TextFlipper : public Component {
public:
    void ToggleScale();

private:
    void OnLateUpdate() override;

    bool flippedScale = false;
};

/// Puts its second string into the text when content asks.
class TextChanger : public Component {
public:
    void Describe(Fields& fields) override;
    void ChangeToNextString();
    void SetNextString(std::string text) { nextString = std::move(text); }
    Label* TextBox() const { return textBox.Get(); }

private:
    std::string nextString;
    Ref<Label> textBox;
};

}  // namespace brambleton
