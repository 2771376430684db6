/*
 * Connects the product rules to the screen: their questions, supervisor requests, notices and
 * refusals end in the shared dialogs, so the rules themselves need no widgets.
 */
#include "backoffice/registrations/products/ui/product_interaction.h"

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

bool InteracaoFormularioProduto::pergunta(const QString &texto, const QString &titulo)
{
    // Any answer other than yes counts as a no.
    return shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

bool InteracaoFormularioProduto::senhaSupervisor()
{
    return shared::SolicitaSenhaSupervisor(QStringLiteral("SUPERVISOR"), true, true);
}

void InteracaoFormularioProduto::informa(const QString &texto, platform::MessageKind tipo)
{
    shared::MostraMensagem(texto, tipo);
}

void MostraFalha(const std::optional<FalhaProduto> &falha)
{
    // The test for a value comes first, because reading an empty optional isn't allowed.
    if (falha && !falha->mensagem.isEmpty())
        shared::MostraMensagem(falha->mensagem, falha->tipo);
}

} // namespace tavil::backoffice
