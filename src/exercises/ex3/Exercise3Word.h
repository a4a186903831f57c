#pragma once
// Exercise 3, level 1: a shown word, written syllable by syllable; in each
// syllable holding the vowel a cache hides the vowel's letter. The word
// reports every filled cache through OnWordMatched: at once after reading the
// syllable, or once the whole word is uncovered, after reading the word.
#include <memory>
#include <string>
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Template.h"

class Exercise3Syllab : public vl::Component {
public:
    static void Describe(vl::Describer<Exercise3Syllab>& d);
    using CacheDestroyed = vl::Event<std::string>;

    vl::Ref<vl::TextMesh> m_TextMesh;
    std::shared_ptr<vl::Template> particlesPrefab;
    std::shared_ptr<vl::Template> m_CachePrefab;
    bool matched = true;
    vl::Ref<vl::GameObject> m_Cache;
    std::string m_Syllab;
    std::string m_BannableVowel;
    CacheDestroyed OnCacheDestroyed;

    void Awake() override;
    void InitSyllab(const std::string& p_Syllab, const std::string& p_BannableVowel);
    // Only the first occurrence of the vowel is covered, placed as if every
    // letter of the syllable had the same width.
    void CheckForBannableVowel();
    void Glow();
    void DropOnCache();
    // The width of the syllable's text in world units.
    float TextWidth() const;
};

class Exercise3Word : public vl::Component {
public:
    static void Describe(vl::Describer<Exercise3Word>& d);
    using WordMatched = vl::Event<>;

    std::shared_ptr<vl::Template> m_Exercise3SyllabPrefab;
    bool matched = false;
    bool animBouncePlayed = false;
    vl::Ref<vl::GameObject> GraphicChildren;
    WordDataPtr m_WordData;
    std::vector<vl::Ref<vl::GameObject>> m_Syllabs;
    std::string m_BannableVowel;
    WordMatched OnWordMatched;
    bool DEBUG = false;

    void InitWithWordData(WordDataPtr p_WordData, const std::string& p_BannableVowel);
    void PlaceSyllabs();
    void OnSyllabMatched(std::string p_Syllab);
    vl::Routine HandleSyllabMatched(std::string p_Syllab);
    void CheckWordCompletion();
    void Glow();
    // Caches still to fill.
    int OpenCaches() const;

private:
    void AddSyllab(const std::string& text);
    std::vector<Exercise3Syllab*> Syllabs() const;
};
