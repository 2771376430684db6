// The sale screen's restaurant import: with table control, Insert shows the tables, tabs and orders; the
// chosen documents come into the open sale (or into a sale opened for them) and the sale goes on to its
// closing.
#include "platform/core/message_hook.h"
#include "pos/sale/imports/order_lines_import.h"
#include "pos/sale/imports/presale_import.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/imports/restaurant_import_form.h"
#include "pos/sale/ui/main_screen.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"

namespace tavil::pos {

bool TRegistroVendaTela::ImportaRestaurante()
{
    if (!m_tela || !m_tela->bControleMesa)
        return false;
    const bool aberta = m_tela->bCupomAberto && m_venda && m_venda->aberta();
    TOpcoesPreVenda opcoes = TOpcoesPreVenda::Le(m_dm.SQLConnPrincipal);
    // The mode as the screen read it at its start-up; the grouping as the screen holds it.
    opcoes.braskNovo = m_tela->Configuracoes.bBraskNovo;
    TFormImportaBrask janela(m_dm.SQLConnPrincipal, opcoes.braskNovo,
                             aberta ? m_venda->gravacao().PreVendasImportadas() : QList<int>{}, m_tela);
    janela.agruparItens = m_tela->bBrask_AgruparItens;
    janela.importa = [this, &opcoes](const std::vector<TPreVendaImportar> &lista, const QString &tipo) {
        const TAcoesImportacaoDav acoes = acoesImportacao();
        bool importado = false;
        // The marked documents go in together: one sale, opened for the first when none is open.
        importaDocumentos({lista.front().idPreVenda}, [&](int, bool) {
            opcoes.estoque = opcoesImportacao();
            opcoes.tipoImporta = tipo;
            importado = AbreCupomPreVenda(*m_venda, lista, opcoes, acoes).documentos > 0;
            return importado;
        });
        return importado;
    };
    if (executaModal(janela) == QDialog::Accepted && finalizaVendaImportacao)
        finalizaVendaImportacao();
    return true;
}

} // namespace tavil::pos
