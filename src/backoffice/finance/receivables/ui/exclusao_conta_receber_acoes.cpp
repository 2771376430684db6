/*
 * Registers the browse window's delete handlers for receivables and payables. Each copies the
 * current row of the list into a plain struct, passes it with the logged-in employee and the build
 * version to the matching Excluir_ function, and reads the list again only if that returns true.
 * The receivable handler also refuses accounts tied to a fiscal document before calling it.
 */
#include "backoffice/finance/receivables/ui/exclusao_conta_receber_acoes.h"

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/cancelamento_conta_receber.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

void InstalaExclusaoContaReceber()
{
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirCtasReceberClick"), [](TFormBrowse &janela) {
        const auto &ds = janela.cdsModulo;
        if (!ds.active() || ds.isEmpty())
            return;
        // findField gives null for a column the list lacks, so each read below tests the pointer
        // and otherwise leaves the member at its default.
        const auto campo = [&ds](const char *nome) { return ds.findField(QLatin1String(nome)); };
        ContaParaCancelar conta;
        if (const auto *f = campo("ID_CTAREC"); f && !f->isNull())
            conta.ID_CTAREC = int(f->asInteger());
        // A missing, null or non-positive key ends here, before anything is asked or deleted.
        if (conta.ID_CTAREC <= 0)
            return;
        if (const auto *f = campo("INV_REFERENCIA"))
            conta.INV_REFERENCIA = f->asString().trimmed();
        if (const auto *f = campo("DOCUMENTO"))
            conta.DOCUMENTO = f->asString().trimmed();
        if (const auto *f = campo("DT_BAIXA"); f && !f->isNull())
            conta.DT_BAIXA = f->asDate();
        // Only the first letter decides, in either case: a reference such as "E15" or "n7" is
        // refused, while an empty one goes on. The isEmpty test must come first because at(0)
        // needs a character.
        if (!conta.INV_REFERENCIA.isEmpty() && QStringLiteral("EeNn").contains(conta.INV_REFERENCIA.at(0))) {
            shared::MostraMensagem(
                QStringLiteral("Esta conta possui vínculo com documento fiscal e não pode ser excluída."),
                platform::MessageKind::Warning);
            return;
        }
        if (Excluir_ContaReceber(*shared::ConexaoPrincipal, conta, qint16(shared::CodigoFuncionarioLogado),
                                 shared::VersaoBuildAtual()))
            janela.menuContexto->AtualizaListaMantendoPosicao();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemExcluirCtasPagarClick"), [](TFormBrowse &janela) {
        const auto &ds = janela.cdsModulo;
        if (!ds.active() || ds.isEmpty())
            return;
        const auto campo = [&ds](const char *nome) { return ds.findField(QLatin1String(nome)); };
        ContaPagarParaCancelar conta;
        if (const auto *f = campo("ID_CTAPAG"); f && !f->isNull())
            conta.ID_CTAPAG = int(f->asInteger());
        if (const auto *f = campo("TIP_CTAPAG"))
            conta.TIP_CTAPAG = f->asString();
        if (const auto *f = campo("DOCUMENTO"))
            conta.DOCUMENTO = f->asString().trimmed();
        // the payables list names its payment date DT_PAGTO
        for (const char *data : {"DT_BAIXA", "DT_PAGTO"})
            if (const auto *f = campo(data); f && !f->isNull() && !conta.DT_BAIXA.isValid())
                conta.DT_BAIXA = f->asDate();
        // The module number is looked up by name, and 0 is passed when no such module is found.
        const auto *modulo = ModuloBrowsePorNome(QStringLiteral("CTASPAGAR"));
        if (Excluir_ContaPagar(*shared::ConexaoPrincipal, conta, qint16(shared::CodigoFuncionarioLogado),
                               modulo ? modulo->numero : 0, shared::VersaoBuildAtual()))
            janela.menuContexto->AtualizaListaMantendoPosicao();
    });
}

} // namespace tavil::backoffice
