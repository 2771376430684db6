#pragma once

// The C interface of the Zoop terminal library the till loads at run time (docs/payments-libraries.md).
// Texts are UTF-8 and end with a zero; texts handed to a callback are valid during the callback only.
// Every function answers 0 on success and another code on failure. Callbacks may come on any thread.
extern "C" {

using TZoopListaTerminais = void (*)(void *contexto, const char *const *nomes, int quantidade);
using TZoopTexto = void (*)(void *contexto, const char *texto);
using TZoopPedido = void (*)(void *contexto);

// The charge's eight callbacks, in the library's order.
struct TZoopCallbacksCobranca
{
    TZoopTexto mensagem;    // terminal message
    TZoopPedido ultimos4;   // last four digits requested
    TZoopPedido validade;   // expiry requested
    TZoopPedido cvc;        // CVC requested
    TZoopPedido falha;      // payment failed
    TZoopTexto sucesso;     // payment approved (JSON)
    TZoopPedido abortado;   // aborted by the user
    TZoopPedido assinatura; // card holder's signature requested
};

using TZoopInicializa = int (*)(const char *sellerId, const char *marketplaceId, const char *publishableKey);
using TZoopEscutaTerminais = int (*)(TZoopListaTerminais callback, void *contexto);
using TZoopSelecionaTerminal = int (*)(const char *nome);
using TZoopAdicionaDado = int (*)(const char *valor); // zoop_adiciona_cvc / _validade / _ultimos4
using TZoopCobra = int (*)(const TZoopCallbacksCobranca *callbacks, void *contexto, float valor, int opcao,
                           int parcelas);
using TZoopEstorna = int (*)(TZoopTexto sucesso, TZoopTexto falha, TZoopTexto mensagem, void *contexto,
                             const char *transacao);
}
