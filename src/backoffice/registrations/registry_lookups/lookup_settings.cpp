#include "backoffice/registrations/registry_lookups/lookup_settings.h"

#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice {

TServicosConsulta LeServicosConsulta()
{
    const auto le = [](const char *chave) {
        return shared::LeConfiguracaoInstalacao(QStringLiteral("CONSULTAS"), QLatin1String(chave)).trimmed();
    };
    TServicosConsulta s;
    s.urlBrasilApi = le("BRASILAPI");
    s.urlVerikon = le("VERIKON");
    s.urlVerikonHomologacao = le("VERIKON_HOMOLOGACAO");
    s.verikonHomologacao = le("VERIKON_TESTE").toUpper() == QLatin1String("S");
    s.urlReceita = le("RECEITA");
    s.urlViaCep = le("VIACEP");
    s.arquivoCAs = le("CA_BUNDLE");
    return s;
}

QString PaginaConsultaFederal(const QString &urlReceita, const QString &digitos)
{
    return urlReceita + (digitos.size() == 14
                             ? QStringLiteral("/servicos/cnpjreva/cnpjreva_solicitacao.asp")
                             : QStringLiteral("/Servicos/CPF/ConsultaSituacao/ConsultaPublica.asp"));
}

QString PaginaBuscaCEP()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("CLIENTES"), QStringLiteral("BUSCA_CEP")) +
           QStringLiteral("/app/endereco/index.php");
}

} // namespace tavil::backoffice
