/*
 * Sends MIDI short messages to one ALSA sequencer port. `open` makes a client and a port of its
 * own, connects them to the named destination, and readies an encoder. `shortMessage` turns each
 * word into a sequencer event and sends it at once. Any failure in `open` drops the partial
 * connection and keeps a readable reason, which `errorText` gives back.
 */
#include "platform/AlsaSequencerMidiOut.h"

#include "platform/MidiOutQuietAlsa.h"

#include <alsa/asoundlib.h>
#include <cerrno>

namespace fbs {

// Frees whatever `open` had got so far, so a half-made connection is cleaned up simply by being
// reset.
struct AlsaSequencerMidiOut::Connection {
    ~Connection() {
        if (encoder != nullptr) {
            snd_midi_event_free(encoder);
        }
        if (sequencer != nullptr) {
            snd_seq_close(sequencer);
        }
    }

    snd_seq_t* sequencer = nullptr;
    snd_midi_event_t* encoder = nullptr;
    int ownPort = -1;
};

AlsaSequencerMidiOut::AlsaSequencerMidiOut(std::string port, std::string clientName)
    : port_(std::move(port))
    , clientName_(std::move(clientName)) {}

AlsaSequencerMidiOut::~AlsaSequencerMidiOut() = default;

// Dropping the connection here leaves `connection_` null, so a later `open` starts again from
// scratch.
int AlsaSequencerMidiOut::fail(int result, std::string text) {
    connection_.reset();
    lastFailure_ = std::move(text);
    return lastResult_ = result;
}

int AlsaSequencerMidiOut::open() {
    // A second open while connected does nothing and reports success.
    if (connection_) {
        return midi_result::kNoError;
    }
    QuietAlsaLibrary quiet;
    connection_ = std::make_unique<Connection>();
    Connection& c = *connection_;
    int error = snd_seq_open(&c.sequencer, "default", SND_SEQ_OPEN_OUTPUT, 0);
    if (error < 0) {
        // A busy sequencer is reported as already allocated; any other error counts as no driver.
        return fail(error == -EBUSY ? midi_result::kAllocated : midi_result::kNoDriver,
                    std::string("The ALSA sequencer is not available: ") + snd_strerror(error));
    }
    snd_seq_set_client_name(c.sequencer, clientName_.c_str());
    c.ownPort = snd_seq_create_simple_port(
        c.sequencer, "output", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (c.ownPort < 0) {
        return fail(midi_result::kError, std::string("No ALSA sequencer port could be made: ") +
                                             snd_strerror(c.ownPort));
    }
    snd_seq_addr_t destination;
    if (snd_seq_parse_address(c.sequencer, &destination, port_.c_str()) < 0) {
        return fail(midi_result::kBadDeviceId,
                    "There is no MIDI port \"" + port_ + "\". The command aconnect -o lists them.");
    }
    error = snd_seq_connect_to(c.sequencer, c.ownPort, destination.client, destination.port);
    if (error < 0) {
        return fail(error == -EBUSY ? midi_result::kAllocated : midi_result::kBadDeviceId,
                    "The MIDI port \"" + port_ + "\" cannot be used: " + snd_strerror(error));
    }
    // Three bytes are enough for the longest short message.
    if (snd_midi_event_new(3, &c.encoder) < 0) {
        return fail(midi_result::kNoMemory, MidiResultText(midi_result::kNoMemory));
    }
    // Every word carries its own status byte; the encoder must not expect running status.
    snd_midi_event_no_status(c.encoder, 1);
    return lastResult_ = midi_result::kNoError;
}

void AlsaSequencerMidiOut::shortMessage(std::uint32_t word) {
    const ShortMessage message = DecodeShortMessage(word);
    // Words are dropped before `open` succeeds, after `close`, and whenever the word decodes to no
    // message.
    if (!connection_ || message.length == 0) {
        return;
    }
    const unsigned char bytes[3] = {message.status, message.data1, message.data2};
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // Clears the encoder's state, so each word is encoded on its own.
    snd_midi_event_reset_encode(connection_->encoder);
    // An incomplete message gives no event, and nothing is sent.
    if (snd_midi_event_encode(connection_->encoder, bytes, message.length, &event) <= 0 ||
        event.type == SND_SEQ_EVENT_NONE) {
        return;
    }
    snd_seq_ev_set_source(&event, static_cast<unsigned char>(connection_->ownPort));
    // Goes to the port's subscribers, which include the destination connected in `open`, and is
    // delivered at once without a queue.
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    snd_seq_event_output_direct(connection_->sequencer, &event);
}

void AlsaSequencerMidiOut::close() {
    connection_.reset();
}

std::string AlsaSequencerMidiOut::errorText(int result) const {
    // The detailed reason is given only for the result the last failed `open` returned; any other
    // result gets the generic text.
    if (result == lastResult_ && !lastFailure_.empty()) {
        return lastFailure_;
    }
    return MidiResultText(result);
}

} // namespace fbs
