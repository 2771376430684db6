#include "backoffice/registrations/registry_lookups/ui/paid_data_query.h"

#include <QLabel>

#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "backoffice/registrations/registry_lookups/ui/paid_data_view.h"
#include "shared/document_archive/archive_service.h"
#include "shared/document_archive/ui/notelio_forms.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

std::optional<QString> ConsultaDadosPagos(platform::db::Connection &conexao, QWidget *dono,
                                          const TPedidoDadosPagos &pedido)
{
    const auto executa = [&pedido](QDialog &d) { return pedido.executa ? pedido.executa(d) : d.exec(); };
    const QString cnpjLoja = shared::CnpjEmitente(&conexao);
    if (!shared::TermosNotelioAceitos(conexao)) {
        // The maker's services need their terms accepted first.
        shared::TfrmNotelioTermos termos(dono, &conexao);
        executa(termos);
        if (!shared::TermosNotelioAceitos(conexao))
            return std::nullopt;
    }
    const QString digitos = shared::ApenasNumeros(pedido.documento.trimmed());
    if (digitos.isEmpty())
        return std::nullopt;
    const QString documento = shared::MascaraCnpjCpf(digitos);
    TForm_VisualizarRetorno_CNPJ_CPF view(conexao, dono);
    view.lblDocumento->setText(documento);
    view.Tag = pedido.tag;
    view.sTipo = pedido.tipo;
    view.observacao = pedido.observacao;
    view.servicos = LeServicosConsulta();
    view.confirmaSobrescrita = pedido.confirmaSobrescrita;
    view.AoUtilizar = pedido.aoUtilizar;
    if (view.ConsultaDadosDocumento(shared::ApenasNumeros(cnpjLoja), digitos))
        executa(view);
    return documento;
}

} // namespace tavil::backoffice
