#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QMenu>

#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

// The "&Relatórios" items of the commercial reports: commissions, ABC curves, the salesperson ranking, orders
// and quotations, pre-sales, sales by customer, the card sales and the shipping desk's deliveries and load
// list. The listed ids reach the forms as `identificadores` and the browse's filter text as
// `filtrosRelatorio`.
namespace tavil::backoffice {

void TFormBrowse::montaRelatoriosComerciais()
{
    // an item that opens the registered form with the browse's ids (of `campoId`) and `propriedades`
    const auto item = [this](const char *nome, const QString &texto, const char *classe,
                             std::function<QVariantMap()> propriedades, const QString &campoId = {}) {
        QAction *a = MenuRelatorios->addAction(texto, this, [this, classe, propriedades, campoId] {
            const QVariantMap p = propriedades();
            if (p.contains(QStringLiteral("#cancelar")))
                return;
            if (campoId.isEmpty())
                abreFormularioProdutos(QLatin1String(classe), p);
            else
                abreFormularioProdutos(QLatin1String(classe), p, campoId);
        });
        a->setObjectName(QLatin1String(nome));
        ItensMenu.insert(QLatin1String(nome), a);
        shared::RequerFormulario(a, QLatin1String(classe));
    };
    const auto nada = [] { return QVariantMap(); };
    if (sModulo == QLatin1String("ESTOQUE")) {
        // the sale orders (module 4) and quotations (module 17)
        item("mniRelPedidos", QStringLiteral("Pedidos"), "TformRelPedidosFast", [] {
            return QVariantMap{{QStringLiteral("FModulo"), QStringLiteral("4")}};
        });
        item("mniRelOrcamentos", QStringLiteral("Orçamentos"), "TformRelPedidosFast", [] {
            return QVariantMap{{QStringLiteral("FModulo"), QStringLiteral("17")}};
        });
        // the counter, table and delivery pre-sales (the conference print is not offered here)
        item("mniRelPreVendas", QStringLiteral("Pré-Vendas"), "TformRelPreVendasFast", [] {
            return QVariantMap{{QStringLiteral("conferenciaVisivel"), false}};
        });
        // the ABC curve of the listed products (of every product when the browse has no filter)
        item("mniRelCurvaABCEstoque", QStringLiteral("Curva ABC do Estoque"), "TformRelCurvaABCEstoqueFast",
             nada);
    }
    if (sModulo == QLatin1String("CLIENTES")) {
        item("mniRelVendasPorClienteFast", QStringLiteral("Vendas por Cliente"),
             "TformRelVendasPorClienteFast", nada, QStringLiteral("ID_CLIENTE"));
        item("mniRelCurvaABCClientes", QStringLiteral("Curva ABC dos Clientes"),
             "TformRelCurvaABCClientesFast", nada, QStringLiteral("ID_CLIENTE"));
    }
    if (sModulo == QLatin1String("FORNECEDORES"))
        item("mniRelCurvaABCFornecedoresFast", QStringLiteral("Curva ABC dos Fornecedores"),
             "TformRelCurvaABCFornecedoresFast", nada);
    if (sModulo == QLatin1String("FUNCIONARIOS")) {
        item("RankingdosVendedores1", QStringLiteral("Ranking de Vendedores"), "TformRelRankingVendedores",
             nada);
        item("mniRelComissoesFuncionarios", QStringLiteral("Comissões"), "TformRelComissoesFast", nada);
    }
    if (sModulo == QLatin1String("NFVENDA")) {
        item("mniRelComissoesVendas", QStringLiteral("Comissões"), "TformRelComissoesFast", nada);
        // the period's card sales per card kind, administrator and day, with the fees
        item("VendasnoCarto1", QStringLiteral("Vendas no Cartão"), "TformRelVendasCartao", nada);
        // the current invoice's carrier (its transport record) and, for the deliveries, the invoice itself
        const auto daNota = [this](bool comNota) {
            return [this, comNota]() -> QVariantMap {
                if (!cdsModulo.active() || cdsModulo.isEmpty()) {
                    shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                           platform::MessageKind::Information);
                    return {{QStringLiteral("#cancelar"), true}};
                }
                const int nota = valorAtual(QStringLiteral("ID_NFVENDA")).toInt();
                platform::db::Query q(*m_ctx.conexao,
                                      QStringLiteral("select ID_FORNEC from TB_NFV_TRANSPORTADOR "
                                                     "where ID_NFVENDA = :ID"));
                q.param(QStringLiteral("ID")).setInteger(nota);
                q.open();
                QVariantMap p{{QStringLiteral("iTransportador"), q.eof() ? 0 : q.field(0).asInteger()}};
                if (comNota) {
                    p.insert(QStringLiteral("sNFNumero"), valorAtual(QStringLiteral("NF_NUMERO")).toString());
                    p.insert(QStringLiteral("iIDNFVenda"), nota);
                }
                return p;
            };
        };
        item("mniRelEntregas", QStringLiteral("Entregas para:"), "TformRelEntregasFast", daNota(true));
        item("mniRelRomaneioCargas", QStringLiteral("Romaneio de Cargas para:"), "TformRelRomaneioCargasFast",
             daNota(false));
    }
}

} // namespace tavil::backoffice
