/*
 * Shows the traced word and its judgement. SetParam writes the text and sets the width wanted in
 * _size, LateUpdate moves the backing towards it, and SetColor paints both and starts the closing
 * animation once a word is judged.
 */
#include "game/puzzle/ShowSelectedTextManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/scene/World.hpp"
#include "engine/text/Utf8.hpp"
#include "game/puzzle/RoundedBoxDrawer.hpp"

void ShowSelectedTextManager::SetParam(const std::string& text)
{
    if (_animator) _animator->Rebind();
    if (_showSelectedText) _showSelectedText->text = text;
    // Returning before _size changes keeps the backing's last target width while the word hides.
    if (text.empty()) {
        if (_animator) _animator->SetBool("Show", false);
        return;
    }
    if (_animator) _animator->SetBool("Show", true);
    // Counts characters, not bytes: three letters ask for 0.6 + 0.9 = 1.5.
    _size.x = 0.6f + 0.3f * static_cast<float>(engine::DecodeUtf8(text).size());
}

void ShowSelectedTextManager::SetColor(ColorType typeColor)
{
    const engine::Color white = engine::Color::White();
    switch (typeColor) {
    // Returns instead of breaking, so a word still being traced plays no judgement animation and
    // stays shown.
    case ColorType::Normal: Paint(_normalColor, _textColor); return;
    case ColorType::True: Paint(_trueColor, white); break;
    case ColorType::False: Paint(_falseColor, white); break;
    case ColorType::Repetitive: Paint(_repetitiveColor, white); break;
    case ColorType::Extra: Paint(_extraColor, white); break;
    }
    if (_animator) {
        _animator->Play(typeColor == ColorType::False ? "False" : "True");
        _animator->SetBool("Show", false);
    }
}

void ShowSelectedTextManager::LateUpdate()
{
    if (!_backgroundRenderer) return;
    // At speed 5, the 0.3 added by one letter takes 0.06 seconds.
    const engine::Vec3 now =
        engine::MoveTowards({_backgroundRenderer->size, 0}, {_size, 0}, _speed * GetWorld().GetClock().DeltaTime());
    _backgroundRenderer->size = now.XY();
}

void ShowSelectedTextManager::Paint(engine::Color background, engine::Color text)
{
    if (_backgroundRenderer) {
        _backgroundRenderer->top = background;
        _backgroundRenderer->bottom = engine::Color::Lerp(background, engine::Color::Black(), 0.08f);
    }
    if (_showSelectedText) _showSelectedText->color = text;
}
