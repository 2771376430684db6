// The SiTef client library's stand-in: a shared object exporting the eleven functions with C linkage,
// scripted from the file named by TAVIL_CLISITEF_ROTEIRO and writing every call, with its arguments, to
// the journal named by TAVIL_CLISITEF_DIARIO (one line per call, fields separated by "|").
//
// The script, one directive per line ("#" starts a comment; "\n" in a text is a line break):
//   configura|STS              result of ConfiguraIntSiTefInterativoEx (default 0)
//   inicia|STS                 result of IniciaFuncaoSiTefInterativo (default 10000)
//   c|CMD|CAMPO|MIN|MAX|TEXTO  one step of the dialogue: ContinuaFuncaoSiTefInterativo answers 10000
//   fim|STS                    the dialogue ends with STS (a script without it ends with 0)
//   espera                     the next step waits until the file "<journal>.liberar" exists
//   pendentes|N  pinpad|N  mensagem|STS  dado|STS|SAIDA  digito|STS|SAIDA  envia|STS|DADOS  barras|STS|TIPO
// A navigation of -1 ends the dialogue with -2 (cancelled by the operator). Built with
// TAVIL_SEM_LE_DIGITO the library lacks "LeDigitoPinPad".
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "shared/payments/tef/tef_clisitef_funcoes.h"

#define TAVIL_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

struct Passo
{
    std::string tipo;
    std::vector<std::string> campos;
};

std::vector<std::string> Divide(const std::string &linha, size_t maximo)
{
    std::vector<std::string> r;
    size_t inicio = 0;
    while (r.size() + 1 < maximo) {
        const size_t fim = linha.find('|', inicio);
        if (fim == std::string::npos)
            break;
        r.push_back(linha.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    r.push_back(linha.substr(inicio));
    return r;
}

std::string Desescapa(const std::string &texto)
{
    std::string r;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\' && i + 1 < texto.size() && texto[i + 1] == 'n') {
            r += '\n';
            ++i;
        } else
            r += texto[i];
    }
    return r;
}

std::vector<Passo> LeRoteiro()
{
    std::vector<Passo> r;
    const char *nome = std::getenv("TAVIL_CLISITEF_ROTEIRO");
    if (!nome)
        return r;
    std::ifstream in(nome, std::ios::binary);
    std::string linha;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (linha.empty() || linha[0] == '#')
            continue;
        const std::string tipo = linha.substr(0, linha.find('|'));
        const auto partes = Divide(linha, tipo == "c" ? 6 : 3);
        r.push_back({tipo, std::vector<std::string>(partes.begin() + 1, partes.end())});
    }
    return r;
}

// The value of the first directive of that kind.
bool Valor(const char *tipo, std::vector<std::string> &campos)
{
    for (const Passo &p : LeRoteiro())
        if (p.tipo == tipo) {
            campos = p.campos;
            return true;
        }
    return false;
}

int Numero(const char *tipo, int padrao)
{
    std::vector<std::string> c;
    return Valor(tipo, c) && !c.empty() ? std::atoi(c[0].c_str()) : padrao;
}

void Diario(const std::vector<std::string> &campos)
{
    const char *nome = std::getenv("TAVIL_CLISITEF_DIARIO");
    if (!nome)
        return;
    std::ofstream out(nome, std::ios::binary | std::ios::app);
    for (size_t i = 0; i < campos.size(); ++i)
        out << (i ? "|" : "") << campos[i];
    out << '\n';
}

std::string Texto(const char *t)
{
    return t ? std::string(t) : std::string("(nulo)");
}

std::deque<Passo> &Dialogo()
{
    static std::deque<Passo> d;
    return d;
}

void Copia(char *destino, size_t tamanho, const std::string &texto)
{
    if (!destino || tamanho == 0)
        return;
    const size_t n = std::min(texto.size(), tamanho - 1);
    std::memcpy(destino, texto.data(), n);
    destino[n] = '\0';
}

} // namespace

TAVIL_EXPORTA int32_t ConfiguraIntSiTefInterativoEx(const char *enderecoIP, const char *codigoLoja,
                                                    const char *numeroTerminal, int16_t configuraResultado,
                                                    const char *parametrosAdicionais)
{
    Diario({"ConfiguraIntSiTefInterativoEx", Texto(enderecoIP), Texto(codigoLoja), Texto(numeroTerminal),
            std::to_string(configuraResultado), Texto(parametrosAdicionais)});
    return Numero("configura", 0);
}

TAVIL_EXPORTA int32_t IniciaFuncaoSiTefInterativo(int32_t modalidade, const char *valor,
                                                  const char *cupomFiscal, const char *dataFiscal,
                                                  const char *horario, const char *operador,
                                                  const char *paramAdic)
{
    Diario({"IniciaFuncaoSiTefInterativo", std::to_string(modalidade), Texto(valor), Texto(cupomFiscal),
            Texto(dataFiscal), Texto(horario), Texto(operador), Texto(paramAdic)});
    Dialogo().clear();
    for (const Passo &p : LeRoteiro())
        if (p.tipo == "c" || p.tipo == "fim" || p.tipo == "espera")
            Dialogo().push_back(p);
    return Numero("inicia", 10000);
}

TAVIL_EXPORTA int32_t ContinuaFuncaoSiTefInterativo(int32_t *proximoComando, int32_t *tipoCampo,
                                                    int16_t *tamanhoMinimo, int16_t *tamanhoMaximo,
                                                    char *buffer, int32_t tamMaxBuffer,
                                                    int32_t continuaNavegacao)
{
    Diario({"ContinuaFuncaoSiTefInterativo", std::to_string(continuaNavegacao), Texto(buffer)});
    if (continuaNavegacao == -1) {
        Dialogo().clear();
        Copia(buffer, size_t(tamMaxBuffer), "");
        return -2;
    }
    while (!Dialogo().empty() && Dialogo().front().tipo == "espera") {
        Dialogo().pop_front();
        const char *diario = std::getenv("TAVIL_CLISITEF_DIARIO");
        const std::string liberar = std::string(diario ? diario : "/tmp/clisitef") + ".liberar";
        Diario({"espera"});
        for (;;) {
            if (std::ifstream(liberar).good())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (Dialogo().empty()) {
        Copia(buffer, size_t(tamMaxBuffer), "");
        return 0;
    }
    const Passo p = Dialogo().front();
    Dialogo().pop_front();
    if (p.tipo == "fim") {
        Dialogo().clear();
        Copia(buffer, size_t(tamMaxBuffer), "");
        return p.campos.empty() ? 0 : std::atoi(p.campos[0].c_str());
    }
    auto campo = [&p](size_t i) { return i < p.campos.size() ? p.campos[i] : std::string(); };
    *proximoComando = std::atoi(campo(0).c_str());
    *tipoCampo = std::atoi(campo(1).c_str());
    *tamanhoMinimo = int16_t(std::atoi(campo(2).c_str()));
    *tamanhoMaximo = int16_t(std::atoi(campo(3).c_str()));
    Copia(buffer, size_t(tamMaxBuffer), Desescapa(campo(4)));
    return 10000;
}

TAVIL_EXPORTA void FinalizaFuncaoSiTefInterativo(int16_t confirma, const char *cupomFiscal,
                                                 const char *dataFiscal, const char *horaFiscal,
                                                 const char *paramAdic)
{
    Diario({"FinalizaFuncaoSiTefInterativo", std::to_string(confirma), Texto(cupomFiscal), Texto(dataFiscal),
            Texto(horaFiscal), Texto(paramAdic)});
}

TAVIL_EXPORTA int32_t EscreveMensagemPermanentePinPad(const char *mensagem)
{
    Diario({"EscreveMensagemPermanentePinPad", Texto(mensagem)});
    return Numero("mensagem", 0);
}

TAVIL_EXPORTA int32_t ObtemQuantidadeTransacoesPendentes(const char *dataFiscal, const char *cupomFiscal)
{
    Diario({"ObtemQuantidadeTransacoesPendentes", Texto(dataFiscal), Texto(cupomFiscal)});
    return Numero("pendentes", 0);
}

TAVIL_EXPORTA int32_t ValidaCampoCodigoEmBarras(const char *dados, int16_t *tipo)
{
    Diario({"ValidaCampoCodigoEmBarras", Texto(dados)});
    std::vector<std::string> c;
    if (Valor("barras", c) && c.size() > 1 && tipo)
        *tipo = int16_t(std::atoi(c[1].c_str()));
    return Numero("barras", 0);
}

TAVIL_EXPORTA int32_t EnviaRecebeSiTefDireto(int16_t redeDestino, int16_t funcaoSiTef, int16_t offsetCartao,
                                             const char *dadosTx, int16_t tamDadosTx, char *dadosRx,
                                             int16_t tamMaxDadosRx, int16_t *codigoResposta,
                                             int16_t tempoEsperaRx, const char *cupomFiscal,
                                             const char *dataFiscal, const char *horario,
                                             const char *operador, int16_t tipoTransacao)
{
    Diario({"EnviaRecebeSiTefDireto", std::to_string(redeDestino), std::to_string(funcaoSiTef),
            std::to_string(offsetCartao), Texto(dadosTx), std::to_string(tamDadosTx),
            std::to_string(tamMaxDadosRx), std::to_string(tempoEsperaRx), Texto(cupomFiscal),
            Texto(dataFiscal), Texto(horario), Texto(operador), std::to_string(tipoTransacao)});
    std::vector<std::string> c;
    if (!Valor("envia", c) || c.empty())
        return -1;
    const int sts = std::atoi(c[0].c_str());
    if (codigoResposta)
        *codigoResposta = 0;
    if (sts > 0 && c.size() > 1)
        Copia(dadosRx, size_t(tamMaxDadosRx), c[1]);
    return sts;
}

TAVIL_EXPORTA int32_t VerificaPresencaPinPad()
{
    Diario({"VerificaPresencaPinPad"});
    return Numero("pinpad", 1);
}

TAVIL_EXPORTA int32_t ObtemDadoPinPadDiretoEx(const char *chaveAcesso, const char *identificador,
                                              const char *entrada, char *saida)
{
    Diario({"ObtemDadoPinPadDiretoEx", Texto(chaveAcesso), Texto(identificador), Texto(entrada)});
    std::vector<std::string> c;
    if (!Valor("dado", c) || c.empty())
        return -1;
    if (c.size() > 1)
        Copia(saida, 23, c[1]);
    return std::atoi(c[0].c_str());
}

#ifndef TAVIL_SEM_LE_DIGITO
TAVIL_EXPORTA int32_t LeDigitoPinPad(const char *mensagemDisplay, char *saida)
{
    Diario({"LeDigitoPinPad", Texto(mensagemDisplay)});
    std::vector<std::string> c;
    if (!Valor("digito", c) || c.empty())
        return -1;
    if (c.size() > 1)
        Copia(saida, 6, c[1]);
    return std::atoi(c[0].c_str());
}
static_assert(std::is_same_v<decltype(&LeDigitoPinPad), TavilCliSiTefLeDigitoPinPad>);
#endif

static_assert(std::is_same_v<decltype(&ConfiguraIntSiTefInterativoEx), TavilCliSiTefConfigura>);
static_assert(std::is_same_v<decltype(&IniciaFuncaoSiTefInterativo), TavilCliSiTefIniciaFuncao>);
static_assert(std::is_same_v<decltype(&ContinuaFuncaoSiTefInterativo), TavilCliSiTefContinuaFuncao>);
static_assert(std::is_same_v<decltype(&FinalizaFuncaoSiTefInterativo), TavilCliSiTefFinalizaFuncao>);
static_assert(std::is_same_v<decltype(&EscreveMensagemPermanentePinPad), TavilCliSiTefMensagemPinPad>);
static_assert(std::is_same_v<decltype(&ObtemQuantidadeTransacoesPendentes), TavilCliSiTefPendentes>);
static_assert(std::is_same_v<decltype(&ValidaCampoCodigoEmBarras), TavilCliSiTefValidaCodigoBarras>);
static_assert(std::is_same_v<decltype(&EnviaRecebeSiTefDireto), TavilCliSiTefEnviaRecebe>);
static_assert(std::is_same_v<decltype(&VerificaPresencaPinPad), TavilCliSiTefPresencaPinPad>);
static_assert(std::is_same_v<decltype(&ObtemDadoPinPadDiretoEx), TavilCliSiTefObtemDadoPinPad>);
