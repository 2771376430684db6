#pragma once

#include <QString>

// The addresses of the outside services the look-ups reach, all settings of the installation (tavil.ini
// [CONSULTAS], else config/padrao.ini): the public CNPJ service, the maker's paid data service (production
// and test, and whether the test one is used), the federal revenue's public pages, the postal-code service
// and a PEM file of further trusted authorities (empty: the system's bundle).
namespace tavil::backoffice {

struct TServicosConsulta
{
    QString urlBrasilApi;
    QString urlVerikon;
    QString urlVerikonHomologacao;
    bool verikonHomologacao = false;
    QString urlReceita;
    QString urlViaCep;
    QString arquivoCAs;
};

TServicosConsulta LeServicosConsulta();

// The federal revenue's public page for a document's digits: the CNPJ page for 14 digits, the CPF page
// for any other length, under the pages' host `urlReceita`.
QString PaginaConsultaFederal(const QString &urlReceita, const QString &digitos);

// The postal service's address search page (the host is the setting [CLIENTES] BUSCA_CEP), opened by the
// "Procurar pelo CEP no site dos correios" buttons of the registration forms.
QString PaginaBuscaCEP();

} // namespace tavil::backoffice
