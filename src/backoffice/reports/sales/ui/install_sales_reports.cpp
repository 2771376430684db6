#include "backoffice/reports/sales/ui/install_sales_reports.h"

#include "backoffice/reports/sales/ui/rel_condicionais_form.h"
#include "backoffice/reports/sales/ui/rel_nfce_sat_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_cliente_estoque_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_fornecedor_estoque_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_sintetico_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_vendas_form.h"
#include "backoffice/reports/sales/ui/rel_resumo_vendedor_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_dfe_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_ecf_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_tributacao_form.h"
#include "backoffice/reports/sales/ui/rel_vendas_uf_cidade_form.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void InstalaRelatoriosVendas()
{
    shared::RegistraFormulario(QStringLiteral("TformRelVendasFast"), [](QWidget *dono) -> QWidget * {
        return new TformRelVendasFast(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(QStringLiteral("TformRelResumoVendasFast"), [](QWidget *dono) -> QWidget * {
        return new TformRelResumoVendasFast(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(
        QStringLiteral("TformRelResumoVendasSinteticoFast"), [](QWidget *dono) -> QWidget * {
            return new TformRelResumoVendasSinteticoFast(dono, shared::ConexaoPrincipal);
        });
    shared::RegistraFormulario(QStringLiteral("TformRelResumoVendasVendedor"),
                               [](QWidget *dono) -> QWidget * {
                                   return new TformRelResumoVendasVendedor(dono, shared::ConexaoPrincipal);
                               });
    shared::RegistraFormulario(QStringLiteral("TformRelNFCeSatFast"), [](QWidget *dono) -> QWidget * {
        return new TformRelNFCeSatFast(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(QStringLiteral("TfrmRelCondicionais"), [](QWidget *dono) -> QWidget * {
        return new TfrmRelCondicionais(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(QStringLiteral("TformRelVendasUFCidadeFast"), [](QWidget *dono) -> QWidget * {
        return new TformRelVendasUFCidadeFast(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(QStringLiteral("TformRelVendasTributacaoFast"),
                               [](QWidget *dono) -> QWidget * {
                                   return new TformRelVendasTributacaoFast(dono, shared::ConexaoPrincipal);
                               });
    shared::RegistraFormulario(QStringLiteral("TformRelVendasDFe"), [](QWidget *dono) -> QWidget * {
        return new TformRelVendasDFe(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(QStringLiteral("TformRelVendasECFFast"), [](QWidget *dono) -> QWidget * {
        return new TformRelVendasECFFast(dono, shared::ConexaoPrincipal);
    });
    shared::RegistraFormulario(
        QStringLiteral("TformRelResumoVendasClienteEstoque"), [](QWidget *dono) -> QWidget * {
            return new TformRelResumoVendasClienteEstoque(dono, shared::ConexaoPrincipal);
        });
    shared::RegistraFormulario(
        QStringLiteral("TformRelResumoComprasFornecedorEstoque"), [](QWidget *dono) -> QWidget * {
            return new TformRelResumoComprasFornecedorEstoque(dono, shared::ConexaoPrincipal);
        });
}

} // namespace tavil::backoffice
