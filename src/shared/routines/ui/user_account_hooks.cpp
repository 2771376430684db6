/*
 * Keeps two replaceable callbacks, each in a function-local static built on first use, so that
 * installing one works at any point of start-up.
 */
#include "shared/routines/ui/user_account_hooks.h"

#include <utility>

namespace tavil::shared {

namespace {

AlteracaoSenhaUsuario &alteracaoSenha()
{
    static AlteracaoSenhaUsuario alteracao;
    return alteracao;
}

ReaplicacaoPermissoes &reaplicacao()
{
    static ReaplicacaoPermissoes funcao;
    return funcao;
}

} // namespace

// The former callback goes back to the caller, who can reinstall it later; an empty function
// uninstalls the current one.
AlteracaoSenhaUsuario DefineAlteracaoSenhaUsuario(AlteracaoSenhaUsuario alteracao)
{
    return std::exchange(alteracaoSenha(), std::move(alteracao));
}

bool AlteraSenhaUsuario(int idFuncionario, const QString &nome)
{
    return alteracaoSenha() ? alteracaoSenha()(idFuncionario, nome) : false;
}

ReaplicacaoPermissoes DefineReaplicacaoPermissoes(ReaplicacaoPermissoes funcao)
{
    return std::exchange(reaplicacao(), std::move(funcao));
}

void ReaplicaPermissoesUsuario()
{
    if (reaplicacao())
        reaplicacao()();
}

} // namespace tavil::shared
