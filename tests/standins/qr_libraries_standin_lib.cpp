// Stand-in of the QR payment libraries (the Mercado Pago one, or with TAVIL_QR_BANCRYP the Bancryp one),
// loaded by the tests with dlopen. Scripted by the file named in TAVIL_QR_ROTEIRO: lines "Funcao|answer";
// each call of a function takes its next line, the last one repeating. Every call is journaled, one line
// "Funcao|arg|arg..." each, in the file named in TAVIL_QR_DIARIO.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "pos/payments/qr_libraries/qr_library_api.h"

namespace {

std::string g_resposta; // owned here until the next call

std::map<std::string, std::vector<std::string>> roteiro()
{
    std::map<std::string, std::vector<std::string>> r;
    const char *arquivo = std::getenv("TAVIL_QR_ROTEIRO");
    if (!arquivo)
        return r;
    std::ifstream in(arquivo);
    std::string linha;
    while (std::getline(in, linha)) {
        const auto p = linha.find('|');
        if (p != std::string::npos)
            r[linha.substr(0, p)].push_back(linha.substr(p + 1));
    }
    return r;
}

std::map<std::string, size_t> g_chamadas;

std::string s(const char *t)
{
    return t ? t : "";
}

const char *responde(const std::string &funcao, const std::vector<std::string> &args)
{
    if (const char *diario = std::getenv("TAVIL_QR_DIARIO")) {
        std::ofstream out(diario, std::ios::app);
        out << funcao;
        for (const auto &a : args)
            out << '|' << a;
        out << '\n';
    }
    static std::string ultimo;
    const char *arquivo = std::getenv("TAVIL_QR_ROTEIRO");
    if (s(arquivo) != ultimo) { // another test's script: its calls count from the start
        ultimo = s(arquivo);
        g_chamadas.clear();
    }
    const auto r = roteiro();
    const auto it = r.find(funcao);
    const size_t n = g_chamadas[funcao]++;
    if (it == r.end() || it->second.empty())
        g_resposta = "{}";
    else
        g_resposta = it->second[std::min(n, it->second.size() - 1)];
    return g_resposta.c_str();
}

} // namespace

extern "C" {
#ifndef TAVIL_QR_BANCRYP
__attribute__((visibility("default"))) const char *DeletaPedido(const char *token, const char *externalId)
{
    return responde("DeletaPedido", {s(token), s(externalId)});
}
__attribute__((visibility("default"))) const char *ImagemQR(const char *token, const char *nome,
                                                            const char *externalId)
{
    return responde("ImagemQR", {s(token), s(nome), s(externalId)});
}
__attribute__((visibility("default"))) const char *BuscaQrJaExistente(const char *token,
                                                                      const char *externalId)
{
    return responde("BuscaQrJaExistente", {s(token), s(externalId)});
}
__attribute__((visibility("default"))) const char *EnviaProdutos(const char *userId, const char *token,
                                                                 const char *pedido, const char *externalId)
{
    return responde("EnviaProdutos", {s(userId), s(token), s(pedido), s(externalId)});
}
__attribute__((visibility("default"))) const char *ConsultaPagamento(const char *token,
                                                                     const char *externalReference)
{
    return responde("ConsultaPagamento", {s(token), s(externalReference)});
}
#else
__attribute__((visibility("default"))) const char *
IniciaPagamento(const char *url, const char *apiKey, const char *secret, int64_t sequencia, double valor)
{
    char v[64];
    std::snprintf(v, sizeof v, "%.2f", valor);
    return responde("IniciaPagamento", {s(url), s(apiKey), s(secret), std::to_string(sequencia), v});
}
__attribute__((visibility("default"))) const char *ConsultaPagamento(const char *url, const char *apiKey,
                                                                     const char *secret, int64_t paymentId)
{
    return responde("ConsultaPagamento", {s(url), s(apiKey), s(secret), std::to_string(paymentId)});
}
#endif
}
