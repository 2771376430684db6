// Stand-in of the Zoop terminal library, loaded by the tests with dlopen. Scripted by the file named in
// TAVIL_ZOOP_ROTEIRO, one step a line, played by zoop_cobra (or zoop_estorna) in order:
//   terminais|A;B     the listener's list (played by zoop_escuta_terminais)
//   codigo|N          the answer code of zoop_cobra / zoop_estorna (default 0)
//   thread            the steps after it run on a worker thread (zoop_cobra returns at once)
//   msg|texto  ultimos4  validade  cvc  falha  abortado  assinatura  sucesso|json  estorno_ok|t
//   estorno_falha|t
// Every call and every value added is journaled in TAVIL_ZOOP_DIARIO.
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pos/payments/card_machines/zoop_api.h"

namespace {

// The script is read again on each call, so a test can rewrite it between two calls. With the
// variable unset or the file unreadable there are no steps.
std::vector<std::string> passos()
{
    std::vector<std::string> r;
    if (const char *a = std::getenv("TAVIL_ZOOP_ROTEIRO")) {
        std::ifstream in(a);
        std::string l;
        while (std::getline(in, l))
            if (!l.empty())
                r.push_back(l);
    }
    return r;
}

void diario(const std::string &linha)
{
    if (const char *d = std::getenv("TAVIL_ZOOP_DIARIO")) {
        // Opened and closed for each line, so an entry is in the file by the time the call
        // returns.
        std::ofstream out(d, std::ios::app);
        out << linha << '\n';
    }
}

std::string valor(const std::string &passo)
{
    // Only the first bar separates, so "msg|a|b" gives "a|b" and a JSON value may contain bars. A
    // step without a bar gives an empty value.
    const auto p = passo.find('|');
    return p == std::string::npos ? std::string() : passo.substr(p + 1);
}
std::string nome(const std::string &passo)
{
    // Without a bar, find gives npos and substr returns the whole step, so "cvc" is its own name.
    return passo.substr(0, passo.find('|'));
}

// The first "codigo" step counts wherever it stands in the script, even after "thread"; text that
// isn't a number gives 0.
int codigo()
{
    for (const auto &p : passos())
        if (nome(p) == "codigo")
            return std::atoi(valor(p).c_str());
    return 0;
}

// Plays the steps in order. A step whose callback is null is skipped, and so are names that match
// no branch, such as "codigo" and "terminais", which other functions read. The text passed to a
// callback lives only until that callback returns, so a receiver that keeps it must copy it.
void toca(const std::vector<std::string> &lista, TZoopCallbacksCobranca cb, TZoopTexto ok, TZoopTexto erro,
          TZoopTexto msg, void *ctx)
{
    for (const auto &p : lista) {
        const std::string n = nome(p), v = valor(p);
        if (n == "msg" && msg)
            msg(ctx, v.c_str());
        else if (n == "ultimos4" && cb.ultimos4)
            cb.ultimos4(ctx);
        else if (n == "validade" && cb.validade)
            cb.validade(ctx);
        else if (n == "cvc" && cb.cvc)
            cb.cvc(ctx);
        else if (n == "falha" && cb.falha)
            cb.falha(ctx);
        else if (n == "abortado" && cb.abortado)
            cb.abortado(ctx);
        else if (n == "assinatura" && cb.assinatura)
            cb.assinatura(ctx);
        else if (n == "sucesso" && cb.sucesso)
            cb.sucesso(ctx, v.c_str());
        else if (n == "estorno_ok" && ok)
            ok(ctx, v.c_str());
        else if (n == "estorno_falha" && erro)
            erro(ctx, v.c_str());
    }
}

void executa(TZoopCallbacksCobranca cb, TZoopTexto ok, TZoopTexto erro, TZoopTexto msg, void *ctx)
{
    // For the steps "msg|a", "thread", "cvc", the message is played before the function returns
    // and "cvc" on the worker.
    std::vector<std::string> antes, depois;
    bool emThread = false;
    for (const auto &p : passos()) {
        if (p == "thread")
            emThread = true;
        else
            (emThread ? depois : antes).push_back(p);
    }
    toca(antes, cb, ok, erro, msg, ctx);
    // Everything is captured by value because the caller's frame may be gone when the steps play.
    // ctx is copied only as a pointer, and nobody joins the detached thread, so its target must
    // live until the last step.
    if (emThread)
        std::thread([=] { toca(depois, cb, ok, erro, msg, ctx); }).detach();
}

} // namespace

extern "C" {
// Default visibility with C linkage lets dlsym find each entry point by its plain name, even in a
// build that hides symbols.
__attribute__((visibility("default"))) int zoop_inicializa(const char *s, const char *m, const char *k)
{
    diario(std::string("inicializa|") + s + "|" + m + "|" + k);
    return 0;
}
__attribute__((visibility("default"))) int zoop_escuta_terminais(TZoopListaTerminais cb, void *ctx)
{
    diario("escuta_terminais");
    for (const auto &p : passos())
        if (nome(p) == "terminais") {
            std::vector<std::string> nomes;
            std::string v = valor(p), item;
            // Runs one position past the end so that the last name is stored too: "A;B" stores A
            // at index 1 and B at index 3. An empty value gives one empty name.
            for (size_t i = 0; i <= v.size(); ++i) {
                if (i == v.size() || v[i] == ';') {
                    nomes.push_back(item);
                    item.clear();
                } else {
                    item += v[i];
                }
            }
            // Collected only once nomes is complete, since its growth could move the strings. The
            // pointers hold just for the duration of the callback.
            std::vector<const char *> ptrs;
            for (const auto &n : nomes)
                ptrs.push_back(n.c_str());
            cb(ctx, ptrs.data(), int(ptrs.size()));
        }
    return 0;
}
__attribute__((visibility("default"))) int zoop_seleciona_terminal(const char *n)
{
    diario(std::string("seleciona_terminal|") + n);
    return 0;
}
__attribute__((visibility("default"))) int zoop_adiciona_cvc(const char *v)
{
    diario(std::string("cvc|") + v);
    return 0;
}
__attribute__((visibility("default"))) int zoop_adiciona_validade(const char *v)
{
    diario(std::string("validade|") + v);
    return 0;
}
__attribute__((visibility("default"))) int zoop_adiciona_ultimos4(const char *v)
{
    diario(std::string("ultimos4|") + v);
    return 0;
}
__attribute__((visibility("default"))) int zoop_cobra(const TZoopCallbacksCobranca *cb, void *ctx,
                                                      float valor, int opcao, int parcelas)
{
    // std::to_string prints six decimals, so 12.5 is journaled as "12.500000".
    diario("cobra|" + std::to_string(valor) + "|" + std::to_string(opcao) + "|" + std::to_string(parcelas));
    // A nonzero code ends the charge before any step is played, so no callback runs.
    if (const int c = codigo())
        return c;
    executa(*cb, nullptr, nullptr, cb->mensagem, ctx);
    return 0;
}
__attribute__((visibility("default"))) int zoop_estorna(TZoopTexto ok, TZoopTexto erro, TZoopTexto msg,
                                                        void *ctx, const char *transacao)
{
    diario(std::string("estorna|") + transacao);
    // The empty callback set leaves only the message and refund steps with a receiver. Unlike in
    // zoop_cobra, the steps are played even when the script sets a nonzero code, which is returned
    // afterwards.
    executa({}, ok, erro, msg, ctx);
    return codigo();
}
}
