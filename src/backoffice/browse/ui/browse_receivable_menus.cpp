#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QMenu>

#include "shared/routines/ui/form_registry.h"

// The receivables' entries whose work the finance subsystem installs: the automatic receiving and the
// boletos of the marked receivables.
namespace tavil::backoffice {

void TFormBrowse::montaMenusContas()
{
    if (sModulo != QLatin1String("CTASRECEBER"))
        return;
    QAction *automatico = itemMenu(MenuArquivo, "VerificarRecebimentoAutomatico1",
                                   QStringLiteral("Verificar contas com recebimento automático"), [this] {
                                       ExecutaManipuladorBrowse(QStringLiteral("VerificarRecebimentoAutomaticoClick"),
                                                                *this);
                                   });
    shared::RequerFormulario(automatico, QStringLiteral("VerificarRecebimentoAutomaticoClick"));
    // the boletos of the marked receivables: not sent in a remittance, or sent again
    struct Boleto
    {
        const char *nome, *texto, *acao;
    };
    static const Boleto boletos[] = {{"Noenviarboleto1", "Não enviar boleto", "Noenviarboleto1Click"},
                                     {"Reenviarboleto1", "Reenviar boleto", "Reenviarboleto1Click"}};
    for (const Boleto &b : boletos)
        shared::RequerFormulario(itemMenu(MenuArquivo, b.nome, QString::fromUtf8(b.texto),
                                          [this, acao = b.acao] {
                                              ExecutaManipuladorBrowse(QLatin1String(acao), *this);
                                          }),
                                 QLatin1String(b.acao));
}

} // namespace tavil::backoffice
