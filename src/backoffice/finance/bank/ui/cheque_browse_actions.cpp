/*
 * Hooks two menu handlers into the browse window, each registered under its event name and run
 * with the window it was fired from. Both take the cheque from the window's current record through
 * chequeAtual. One asks and then deletes, leaving the decision to ExcluiCheque; the other shows
 * the cheque's history.
 */
#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/cheque_browse_rules.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

// The post-dated cheques' delete (only on Yes, only for a cheque whose state may change) and history.
namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// The use of a cheque's history counted in the feature-use log of the cheques' module.
constexpr int kModuloCheques = 25;
constexpr int kRecursoHistoricoCheque = 97;

// Gives 0 for a closed or empty dataset, a missing ID_CHEQUE column or a null value, so callers
// need only test for an id above zero.
int chequeAtual(const TFormBrowse &janela)
{
    if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
        return 0;
    const platform::dataset::Field *f = janela.cdsModulo.findField(QStringLiteral("ID_CHEQUE"));
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

} // namespace

void InstalaAcoesBrowseCheques()
{
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirChequesPreClick"), [](TFormBrowse &janela) {
        const int id = chequeAtual(janela);
        if (id <= 0)
            return;
        // The second button, No, is the default, so a stray Enter deletes nothing.
        if (shared::CaixaMensagem(kConfirmaExclusaoCheque, QStringLiteral("Confirmação"),
                                  platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
            return;
        const TExclusaoCheque r =
            ExcluiCheque(*shared::ConexaoPrincipal, id, shared::CodigoFuncionarioLogado, shared::VersaoBuildAtual());
        shared::MostraMensagem(r.mensagem, r.excluido ? MessageKind::Information : MessageKind::Warning);
        // A refused deletion changes no row, so the list is queried again only after a real one.
        if (r.excluido)
            janela.Filtra();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemHistoricoDoChequeClick"), [](TFormBrowse &janela) {
        const int id = chequeAtual(janela);
        // Without a current cheque the history stays empty and the fixed text is shown; the use is
        // counted even then.
        const QString historico = id > 0 ? HistoricoCheque(*shared::ConexaoPrincipal, id) : QString();
        shared::MostraMensagem(historico.isEmpty() ? kSemHistoricoCheque : historico, MessageKind::Information);
        shared::RegistraUsoRecurso(kModuloCheques, kRecursoHistoricoCheque, 1);
    });
}

} // namespace tavil::backoffice
