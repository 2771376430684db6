// Stand-in of a SAT device maker's library: the published SAT function set with C linkage, answering in
// the device's "|" form from a script per function, remembering each session's answer for
// ConsultarNumeroSessao, counting calls, holding a call until the test releases it, and handing
// sales and cancellations to a device the test installs (it completes and signs them). Built twice: the
// second build lacks ConsultarUltimaSessaoFiscal, as older libraries do.
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sat_standin_controle.h"

namespace {

// State shared by the SAT functions and the control function, which may run on different threads;
// trava guards it. The maps are keyed by SAT function name, except sessoes, which is keyed by
// session number.
struct Estado
{
    std::mutex trava;
    std::condition_variable liberado;
    std::map<std::string, std::deque<std::string>> roteiros;
    std::map<std::string, int> chamadas, concluidas;
    std::map<std::string, std::vector<std::string>> argumentos;
    std::map<int, std::string> sessoes;
    std::map<std::string, bool> segurar;
    bool liberar = false;
    SatStandinDispositivo dispositivo = nullptr;
};

Estado &estado()
{
    static Estado e;
    return e;
}

// One buffer per thread, so an answer stays readable until the same thread calls a SAT function
// again.
thread_local std::string t_resposta;

// The search goes on after the inserted text, so a replacement that contains `de` is not replaced
// again. `de` must not be empty, or the loop would not end.
std::string troca(std::string texto, const std::string &de, const std::string &para)
{
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
    return texto;
}

// Common path of the SAT functions. The answer comes from the first source that applies: the
// function's script, oldest entry first; for ConsultarNumeroSessao the remembered sessions; the
// installed device; a fixed "Sem roteiro" text.
const char *responde(const char *funcao, int sessao, std::vector<std::string> args,
                     const char *dados = nullptr)
{
    Estado &e = estado();
    std::unique_lock<std::mutex> trava(e.trava);
    ++e.chamadas[funcao];
    e.argumentos[funcao] = args;
    // The hold serves one call and drops any earlier release, so "liberar" has to come after the
    // call has begun to wait. A test can tell by the counts: once "chamadas" shows the call, it is
    // waiting, because counting and waiting happen under the same lock. The wait lets go of the
    // lock so that the control function can run. The script is read afterwards, so an answer
    // queued during the hold is still used.
    if (e.segurar[funcao]) {
        e.segurar[funcao] = false;
        e.liberar = false;
        e.liberado.wait(trava, [&] { return e.liberar; });
    }
    std::string r;
    auto &fila = e.roteiros[funcao];
    if (!fila.empty()) {
        r = fila.front();
        fila.pop_front();
    } else if (std::strcmp(funcao, "ConsultarNumeroSessao") == 0) {
        // Index 1 is the session asked about, as ConsultarNumeroSessao() below orders its
        // arguments.
        const int consultada = std::atoi(args.size() > 1 ? args[1].c_str() : "0");
        const auto it = e.sessoes.find(consultada);
        r = it != e.sessoes.end() ? it->second : "{sessao}|11003|Sessão não existe|0|";
    } else if (e.dispositivo) {
        // The device runs without the lock, so other calls and control commands can go on
        // meanwhile. The pointer is copied first because "reiniciar" may clear it once the lock is
        // open, and the lock is taken again for the writes below.
        SatStandinDispositivo d = e.dispositivo;
        trava.unlock();
        const char *feito = d(funcao, sessao, dados ? dados : "");
        r = feito ? feito : "";
        trava.lock();
    } else {
        r = "{sessao}|00000|Sem roteiro para " + std::string(funcao) + "|0|";
    }
    r = troca(r, "{sessao}", std::to_string(sessao));
    // a device remembers its own answers (one that names another session is not its own)
    if (std::strcmp(funcao, "ConsultarNumeroSessao") != 0 && r.rfind(std::to_string(sessao) + "|", 0) == 0)
        e.sessoes[sessao] = r;
    ++e.concluidas[funcao];
    t_resposta = r;
    return t_resposta.c_str();
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string s(const char *t)
{
    return t ? t : "";
}

} // namespace

extern "C" {

const char *SatStandinControle(const char *acao, const char *funcao, const char *valor)
{
    Estado &e = estado();
    std::lock_guard<std::mutex> trava(e.trava);
    const std::string a = s(acao);
    // Valid until the same thread's next control call. Commands without a result, and unknown
    // ones, return an empty text.
    static thread_local std::string saida;
    saida.clear();
    if (a == "reiniciar") {
        e.roteiros.clear();
        e.chamadas.clear();
        e.concluidas.clear();
        e.argumentos.clear();
        e.sessoes.clear();
        e.segurar.clear();
        // Lets held calls go on. They find no script and no device any more, and still add to the
        // fresh "concluidas" count when they end.
        e.liberar = true;
        e.liberado.notify_all();
        e.dispositivo = nullptr;
    } else if (a == "responder") {
        e.roteiros[s(funcao)].push_back(s(valor));
    } else if (a == "responder_hex") {
        const std::string h = s(valor);
        std::string bytes;
        // Two digits make one byte: "e36f" gives 0xE3 and 0x6F. A single digit left at the end is
        // ignored, and std::stoi throws on a pair that does not start with a hexadecimal digit.
        for (std::size_t i = 0; i + 1 < h.size(); i += 2)
            bytes += char(std::stoi(h.substr(i, 2), nullptr, 16));
        e.roteiros[s(funcao)].push_back(bytes);
    } else if (a == "segurar") {
        e.segurar[s(funcao)] = true;
    } else if (a == "liberar") {
        e.liberar = true;
        e.liberado.notify_all();
    } else if (a == "chamadas") {
        // A function not called yet gets a new entry of 0, so the answer is "0".
        saida = std::to_string(e.chamadas[s(funcao)]);
    } else if (a == "concluidas") {
        saida = std::to_string(e.concluidas[s(funcao)]);
    } else if (a == "argumento") {
        const auto &lista = e.argumentos[s(funcao)];
        // Counts from 0 and leaves out the call's own session number: for EnviarDadosVenda, 0 is
        // the activation code and 1 the sale data. A negative index turns into a huge one and
        // gives an empty text, like one past the end.
        const std::size_t i = std::size_t(std::atoi(s(valor).c_str()));
        saida = i < lista.size() ? lista[i] : "";
    } else if (a == "sessao") {
        // Stored as given; a "{sessao}" in it later becomes the session of the asking call, not
        // the one asked about.
        e.sessoes[std::atoi(s(funcao).c_str())] = s(valor);
    }
    return saida.c_str();
}

void SatStandinInstalaDispositivo(SatStandinDispositivo dispositivo)
{
    std::lock_guard<std::mutex> trava(estado().trava);
    // A null pointer removes the device, and calls without a script get the fixed text again.
    estado().dispositivo = dispositivo;
}

const char *AssociarAssinatura(int numeroSessao, const char *codigoDeAtivacao, const char *CNPJvalue,
                               const char *assinaturaCNPJs)
{
    return responde("AssociarAssinatura", numeroSessao,
                    {s(codigoDeAtivacao), s(CNPJvalue), s(assinaturaCNPJs)});
}

const char *AtivarSAT(int numeroSessao, int subComando, const char *codigoDeAtivacao, const char *CNPJ,
                      int cUF)
{
    // Numbers are recorded as text in parameter order, so subComando is argument 0 and the
    // activation code argument 1.
    return responde("AtivarSAT", numeroSessao,
                    {std::to_string(subComando), s(codigoDeAtivacao), s(CNPJ), std::to_string(cUF)});
}

const char *AtualizarSoftwareSAT(int numeroSessao, const char *codigoDeAtivacao)
{
    return responde("AtualizarSoftwareSAT", numeroSessao, {s(codigoDeAtivacao)});
}

const char *BloquearSAT(int numeroSessao, const char *codigoDeAtivacao)
{
    return responde("BloquearSAT", numeroSessao, {s(codigoDeAtivacao)});
}

const char *CancelarUltimaVenda(int numeroSessao, const char *codigoDeAtivacao, const char *chave,
                                const char *dadosCancelamento)
{
    // The data is passed twice: in the list for "argumento", and by itself for the device.
    return responde("CancelarUltimaVenda", numeroSessao,
                    {s(codigoDeAtivacao), s(chave), s(dadosCancelamento)}, dadosCancelamento);
}

const char *ComunicarCertificadoICPBRASIL(int numeroSessao, const char *codigoDeAtivacao,
                                          const char *certificado)
{
    return responde("ComunicarCertificadoICPBRASIL", numeroSessao, {s(codigoDeAtivacao), s(certificado)});
}

const char *ConfigurarInterfaceDeRede(int numeroSessao, const char *codigoDeAtivacao,
                                      const char *dadosConfiguracao)
{
    return responde("ConfigurarInterfaceDeRede", numeroSessao, {s(codigoDeAtivacao), s(dadosConfiguracao)});
}

const char *ConsultarNumeroSessao(int numeroSessao, const char *codigoDeAtivacao, int cNumeroDeSessao)
{
    return responde("ConsultarNumeroSessao", numeroSessao,
                    {s(codigoDeAtivacao), std::to_string(cNumeroDeSessao)});
}

const char *ConsultarSAT(int numeroSessao)
{
    return responde("ConsultarSAT", numeroSessao, {});
}

const char *ConsultarStatusOperacional(int numeroSessao, const char *codigoDeAtivacao)
{
    return responde("ConsultarStatusOperacional", numeroSessao, {s(codigoDeAtivacao)});
}

const char *DesbloquearSAT(int numeroSessao, const char *codigoDeAtivacao)
{
    return responde("DesbloquearSAT", numeroSessao, {s(codigoDeAtivacao)});
}

const char *EnviarDadosVenda(int numeroSessao, const char *codigoDeAtivacao, const char *dadosVenda)
{
    return responde("EnviarDadosVenda", numeroSessao, {s(codigoDeAtivacao), s(dadosVenda)}, dadosVenda);
}

const char *ExtrairLogs(int numeroSessao, const char *codigoDeAtivacao)
{
    return responde("ExtrairLogs", numeroSessao, {s(codigoDeAtivacao)});
}

const char *TesteFimAFim(int numeroSessao, const char *codigoDeAtivacao, const char *dadosVenda)
{
    return responde("TesteFimAFim", numeroSessao, {s(codigoDeAtivacao), s(dadosVenda)}, dadosVenda);
}

const char *TrocarCodigoDeAtivacao(int numeroSessao, const char *codigoDeAtivacaoOuEmergencia, int opcao,
                                   const char *novoCodigo, const char *confNovoCodigo)
{
    return responde(
        "TrocarCodigoDeAtivacao", numeroSessao,
        {s(codigoDeAtivacaoOuEmergencia), std::to_string(opcao), s(novoCodigo), s(confNovoCodigo)});
}

#ifndef SEM_ULTIMA_SESSAO
// With SEM_ULTIMA_SESSAO defined the symbol does not exist, so looking it up in that build finds
// nothing.
const char *ConsultarUltimaSessaoFiscal(int numeroSessao, const char *codigoDeAtivacao)
{
    return responde("ConsultarUltimaSessaoFiscal", numeroSessao, {s(codigoDeAtivacao)});
}
#endif

} // extern "C"
