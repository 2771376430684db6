/*
 * Adds the commercial report items to the "&Relatórios" menu, choosing them by the module name of
 * the browse. Monta runs through independent module blocks that hand a name, a caption, a form
 * class and a property function to one local helper. The current row is not read while the menu is
 * built: the property function runs at the click, and its map then goes to abreFormularioProdutos
 * with the form's class. A property function calls the opening off by putting the key "#cancelar"
 * in its map.
 */
#include "backoffice/browse/ui/relatorios_comerciais_browse.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/consultas_browse.h"
#include "backoffice/browse/ui/browse_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void TRelatoriosComerciaisBrowse::Monta()
{
    const QString &sModulo = modulo();
    // an item that opens the registered form with the browse's ids (of `campoId`) and `propriedades`
    const auto relatorio = [this](const char *nome, const QString &texto, const char *classe,
                                  std::function<QVariantMap()> propriedades, const QString &campoId = {}) {
        // The click handler outlives Monta, so it takes the class pointer, the function and the
        // field name by value; the class names given below are string literals, which stay valid
        // for the whole run.
        QAction *a = item(menuRelatorios(), nome, texto, [this, classe, propriedades, campoId] {
            const QVariantMap p = propriedades();
            // Tested by presence, whatever its value, and before the form is asked for, so the
            // marker does not reach a form as a property.
            if (p.contains(QStringLiteral("#cancelar")))
                return;
            // Without a field name the two-argument call is used, which leaves the choice of ids
            // to abreFormularioProdutos instead of handing it an empty name.
            if (campoId.isEmpty())
                abreFormularioProdutos(QLatin1String(classe), p);
            else
                abreFormularioProdutos(QLatin1String(classe), p, campoId);
        });
        shared::RequerFormulario(a, QLatin1String(classe));
    };
    const auto nada = [] { return QVariantMap(); };
    if (sModulo == QLatin1String("ESTOQUE")) {
        // the sale orders (module 4) and quotations (module 17)
        relatorio("mniRelPedidos", QStringLiteral("Pedidos"), "TformRelPedidosFast", [] {
            // The orders and quotations items open the same form class and differ only in this
            // property, which is text ("4" or "17"), not a number.
            return QVariantMap{{QStringLiteral("FModulo"), QStringLiteral("4")}};
        });
        relatorio("mniRelOrcamentos", QStringLiteral("Orçamentos"), "TformRelPedidosFast", [] {
            return QVariantMap{{QStringLiteral("FModulo"), QStringLiteral("17")}};
        });
        // the counter, table and delivery pre-sales (the conference print is not offered here)
        relatorio("mniRelPreVendas", QStringLiteral("Pré-Vendas"), "TformRelPreVendasFast", [] {
            return QVariantMap{{QStringLiteral("conferenciaVisivel"), false}};
        });
        // the ABC curve of the listed products (of every product when the browse has no filter)
        relatorio("mniRelCurvaABCEstoque", QStringLiteral("Curva ABC do Estoque"),
                  "TformRelCurvaABCEstoqueFast", nada);
    }
    if (sModulo == QLatin1String("CLIENTES")) {
        relatorio("mniRelVendasPorClienteFast", QStringLiteral("Vendas por Cliente"),
                  "TformRelVendasPorClienteFast", nada, QStringLiteral("ID_CLIENTE"));
        relatorio("mniRelCurvaABCClientes", QStringLiteral("Curva ABC dos Clientes"),
                  "TformRelCurvaABCClientesFast", nada, QStringLiteral("ID_CLIENTE"));
    }
    if (sModulo == QLatin1String("FORNECEDORES"))
        relatorio("mniRelCurvaABCFornecedoresFast", QStringLiteral("Curva ABC dos Fornecedores"),
                  "TformRelCurvaABCFornecedoresFast", nada);
    if (sModulo == QLatin1String("FUNCIONARIOS")) {
        relatorio("RankingdosVendedores1", QStringLiteral("Ranking de Vendedores"),
                  "TformRelRankingVendedores", nada);
        relatorio("mniRelComissoesFuncionarios", QStringLiteral("Comissões"), "TformRelComissoesFast", nada);
    }
    if (sModulo == QLatin1String("NFVENDA")) {
        relatorio("mniRelComissoesVendas", QStringLiteral("Comissões"), "TformRelComissoesFast", nada);
        // the period's card sales per card kind, administrator and day, with the fees
        relatorio("VendasnoCarto1", QStringLiteral("Vendas no Cartão"), "TformRelVendasCartao", nada);
        // the current invoice's carrier (its transport record) and, for the deliveries, the invoice itself
        const auto daNota = [this](bool comNota) {
            // The returned function runs at the click, long after daNota has ended, so comNota is
            // held by value. With true the form gets iTransportador, sNFNumero and iIDNFVenda;
            // with false, iTransportador alone.
            return [this, comNota]() -> QVariantMap {
                if (!temLinhaAtual()) {
                    shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                           platform::MessageKind::Information);
                    return {{QStringLiteral("#cancelar"), true}};
                }
                const int nota = valorAtual(QStringLiteral("ID_NFVENDA")).toInt();
                // The carrier is looked up in the database at each click, for the row current at
                // that moment; the context's connection must be set by then.
                QVariantMap p{{QStringLiteral("iTransportador"),
                               TConsultasBrowse(*m_janela.Contexto().conexao).TransportadorDaNota(nota)}};
                if (comNota) {
                    p.insert(QStringLiteral("sNFNumero"), valorAtual(QStringLiteral("NF_NUMERO")).toString());
                    p.insert(QStringLiteral("iIDNFVenda"), nota);
                }
                return p;
            };
        };
        relatorio("mniRelEntregas", QStringLiteral("Entregas para:"), "TformRelEntregasFast", daNota(true));
        relatorio("mniRelRomaneioCargas", QStringLiteral("Romaneio de Cargas para:"),
                  "TformRelRomaneioCargasFast", daNota(false));
    }
}

} // namespace tavil::backoffice
