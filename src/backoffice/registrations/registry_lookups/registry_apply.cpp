#include "backoffice/registrations/registry_lookups/registry_apply.h"

#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

TAplicacaoConsulta AplicaDadosConsulta(const TDadosConsulta &r, const QString &documentoAtual,
                                       bool somenteLeitura)
{
    TAplicacaoConsulta a;
    a.documento = documentoAtual;
    if (!somenteLeitura || a.documento.trimmed().isEmpty())
        a.documento = shared::FormataCnpjCpf(r.cnpjCpf);
    if (!r.inscricaoEstadual.isEmpty())
        a.colunas.insert(QStringLiteral("INSC_ESTAD"), r.inscricaoEstadual);
    a.colunas.insert(QStringLiteral("NOME"), r.razaoSocial);
    if (!r.nomeFantasia.isEmpty())
        a.colunas.insert(QStringLiteral("NOME_FANTA"), r.nomeFantasia);
    a.colunas.insert(QStringLiteral("EMAIL_CONT"), r.email);
    a.colunas.insert(QStringLiteral("END_LOGRAD"), r.endereco.logradouro);
    a.colunas.insert(QStringLiteral("END_NUMERO"), r.endereco.numero);
    a.colunas.insert(QStringLiteral("END_COMPLE"), r.endereco.complemento);
    a.colunas.insert(QStringLiteral("END_BAIRRO"), r.endereco.bairro);
    a.colunas.insert(QStringLiteral("END_TIPO"), r.endereco.tipo);
    a.colunas.insert(QStringLiteral("END_CEP"), r.endereco.cep);
    bool ok = false;
    const int id = r.endereco.codigoMunicipioIbge.trimmed().toInt(&ok);
    if (ok && id > 0) {
        a.idCidade = id;
        a.colunas.insert(QStringLiteral("ID_CIDADE"), id);
        a.uf = r.endereco.uf.toUpper();
    }
    return a;
}

} // namespace tavil::backoffice
