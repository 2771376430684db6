/*
 * Plugs invoice printing into the context menu of the sale-invoice browse and into the steps run
 * after a sale invoice is saved; both look up the main connection and the local ini file when they
 * run, not when they are installed.
 */
#include "backoffice/document_actions/ui/print_invoice_action.h"

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/invoice_layout/nota_formulario.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice::document_actions {

namespace {

// An unknown field reads as an empty string, which toInt() turns into 0.
QString texto(const TFormBrowse &janela, const char *campo)
{
    const platform::dataset::Field *f = janela.cdsModulo.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

void InstalaImpressaoNotaFiscal()
{
    RegistraManipuladorBrowse(QStringLiteral("MenuItemImprimirNFVClick"), [](TFormBrowse &janela) {
        if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
            return;
        const int numero = texto(janela, "NF_NUMERO").toInt();
        // The dialog step may be unset; an NF-e then opens nothing, but the list is still read
        // again below.
        if (texto(janela, "NF_MODELO") != QLatin1String("55")) {
            ImprimeNotaFiscal(*shared::ConexaoPrincipal, numero, texto(janela, "NF_SERIE"), texto(janela, "NF_MODELO"),
                              false, false, shared::ArquivoIniLocal);
        } else if (const auto &dialogo = sale_save::EtapasAposGravacaoNFVenda().dialogoNFe) {
            dialogo(texto(janela, "ID_NFVENDA").toInt(), numero, false);
        }
        janela.menuContexto->AtualizaListaMantendoPosicao();
    });
}

void InstalaImpressaoAposGravacao()
{
    // Takes the steps already defined, replaces just the printing one and hands the set back, so
    // that steps installed earlier, such as dialogoNFe, are kept.
    sale_save::TEtapasAposGravacaoNFVenda etapas = sale_save::EtapasAposGravacaoNFVenda();
    etapas.imprimeNotaFiscal = [](int numero, const QString &serie, const QString &modelo, bool confirmar,
                                  bool compra) {
        return ImprimeNotaFiscal(*shared::ConexaoPrincipal, numero, serie, modelo, confirmar, compra,
                                 shared::ArquivoIniLocal);
    };
    sale_save::DefineEtapasAposGravacaoNFVenda(etapas);
}

} // namespace tavil::backoffice::document_actions
