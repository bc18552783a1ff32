#pragma once

// The sound windows over a recording MIDI output whose waits cost no time, and a mixer held
// in memory: device lists and volume words a test sets up, and every word the windows write.

#include "core/sound/Mixer.h"
#include "core/sound/Playback.h"
#include "tests/support/RecordingMidiOut.h"
#include "ui/shell/ProgramContext.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace fbs::test {

class FakeMixer final : public Mixer {
public:
    int deviceCount() const override { return static_cast<int>(devices.size()); }
    std::optional<MixerDevice> device(int number) const override {
        if (number < 0 || number >= deviceCount())
            return std::nullopt;
        return devices[static_cast<std::size_t>(number)];
    }
    std::uint32_t volume(int number) const override {
        return number >= 0 && number < deviceCount() ? volumes[static_cast<std::size_t>(number)]
                                                     : 0;
    }
    void setVolume(int number, std::uint32_t word) override {
        written.push_back(word);
        if (number >= 0 && number < deviceCount()) {
            volumes[static_cast<std::size_t>(number)] = word;
            notifyChange();
        }
    }

    // Another program (or the desktop's volume control) set device `number`'s volume.
    void changeElsewhere(int number, std::uint32_t word) {
        volumes[static_cast<std::size_t>(number)] = word;
        notifyChange();
    }

    void add(const std::string& name, int technology, std::uint32_t word = 0) {
        devices.push_back({name, technology});
        volumes.push_back(word);
    }

    std::vector<MixerDevice> devices;
    std::vector<std::uint32_t> volumes;
    std::vector<std::uint32_t> written;
};

class SoundWindowFixture : public ::testing::Test {
protected:
    SoundWindowFixture() {
        auto output = std::make_unique<RecordingMidiOut>(clock);
        output->open();
        midi = output.get();
        context.playback.output = std::move(output);
        context.playback.wait = [this](double seconds) { clock.sleep(seconds); };
        auto fake = std::make_unique<FakeMixer>();
        mixer = fake.get();
        mixer->add("Speakers", kMasterVolumeTechnology);
        context.mixer = std::move(fake);
    }

    // Shows a window and lets its activation pass, then forgets what that sent.
    void open(QWidget& window) {
        window.show();
        QApplication::processEvents();
        midi->sent.clear();
    }

    ManualClock clock;
    RecordingMidiOut* midi = nullptr;
    FakeMixer* mixer = nullptr;
    ProgramContext context;
};

// The 162 words that silence notes 0-80 twice.
inline std::vector<std::uint32_t> SilenceWords() {
    std::vector<std::uint32_t> words;
    for (int pass = 0; pass < 2; ++pass) {
        for (int note = 0; note <= 80; ++note)
            words.push_back(NoteOnWord(note, 0));
    }
    return words;
}

inline std::vector<std::uint32_t> Concat(std::vector<std::uint32_t> first,
                                         const std::vector<std::uint32_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A mouse event straight to a widget, in pixels, with the buttons held after it.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace fbs::test
