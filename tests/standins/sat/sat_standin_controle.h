#pragma once

// The stand-in SAT library's control entry points, reached through the same handle the component
// opened (dlopen with RTLD_NOLOAD, then dlsym).
extern "C" {
// Answers a sale or cancellation the script does not answer (called on the component's worker thread):
// the function name, the session and the data sent; the text stays valid until the next call.
typedef const char *(*SatStandinDispositivo)(const char *funcao, int sessao, const char *dados);

// acao: "reiniciar"; "responder" (funcao, answer; "{sessao}" becomes the call's session);
// "responder_hex" (funcao, the answer's bytes in hexadecimal); "segurar"
// (funcao: its next call waits for "liberar"); "liberar"; "chamadas" / "concluidas" (funcao → count);
// "argumento" (funcao, index → that argument of the last call); "sessao" (number, answer remembered).
const char *SatStandinControle(const char *acao, const char *funcao, const char *valor);
void SatStandinInstalaDispositivo(SatStandinDispositivo dispositivo);
}
