#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/estorno_movimento_diario.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

// The daily movement's and the cash's "Excluir": the pair reversed, never deleted.
namespace tavil::backoffice {

using platform::MessageKind;

namespace {

void estorna(TFormBrowse &janela)
{
    if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
        return;
    const platform::dataset::Field *f = janela.cdsModulo.findField(QStringLiteral("ID_MOVTO"));
    const int id = f && !f->isNull() ? int(f->asInteger()) : 0;
    auto &conexao = *shared::ConexaoPrincipal;
    if (const QString motivo = MotivoEstornoNaoPermitido(conexao, id); !motivo.isEmpty()) {
        shared::MostraMensagem(motivo, motivo == kMovimentoSemVinculo ? MessageKind::Warning : MessageKind::Information);
        return;
    }
    if (shared::CaixaMensagem(kConfirmaEstornoMovimento, QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    shared::MostraMensagem(EstornaParMovimentoDiario(conexao, id) ? QStringLiteral("Dados gravados com sucesso.")
                                                                 : QStringLiteral("Não foi possível gravar os dados."),
                           MessageKind::Information);
    janela.AtualizaListaMantendoPosicao();
}

} // namespace

void InstalaAcoesBrowseMovimentoDiario()
{
    RegistraManipuladorBrowse(QStringLiteral("mniMovDiarioExcluirClick"), estorna);
    RegistraManipuladorBrowse(QStringLiteral("mniCaixaExcluirClick"), estorna);
}

} // namespace tavil::backoffice
