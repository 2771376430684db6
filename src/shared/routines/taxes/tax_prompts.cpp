/*
 * Holds the process-wide callbacks through which the tax routines reach the screen without
 * depending on any form. Each setter hands back the callback it replaces, so a caller can put it
 * back afterwards.
 */
#include "shared/routines/taxes/tax_prompts.h"

#include <utility>

namespace tavil::shared {

namespace {
PerguntaTextoTributos g_pergunta;
AguardeTributos g_aguarde;
SenhaSupervisorTributos g_senha;

template <typename F> F troca(F &atual, F nova)
{
    return std::exchange(atual, std::move(nova));
}
} // namespace

PerguntaTextoTributos setPerguntaTextoTributos(PerguntaTextoTributos funcao)
{
    return troca(g_pergunta, std::move(funcao));
}

bool PerguntaTextoTributo(QString &valor, const QString &titulo, const QString &pergunta)
{
    // Calling an empty std::function throws, so it is tested first; without a callback `valor`
    // stays untouched.
    return g_pergunta ? g_pergunta(valor, titulo, pergunta) : false;
}

AguardeTributos setAguardeTributos(AguardeTributos funcao)
{
    return troca(g_aguarde, std::move(funcao));
}

void MostraAguardeTributos(bool mostra, const QString &mensagem)
{
    if (g_aguarde)
        g_aguarde(mostra, mensagem);
}

SenhaSupervisorTributos setSenhaSupervisorTributos(SenhaSupervisorTributos funcao)
{
    return troca(g_senha, std::move(funcao));
}

bool SolicitaSenhaSupervisorTributos()
{
    return g_senha ? g_senha() : false;
}

} // namespace tavil::shared
