#include "pesquisa_devolucao.h"

#include "platform/db/query.h"
#include "shared/routines/business/access_key.h"
#include "shared/routines/text/documents.h"

#include <QRegularExpression>

namespace tavil::backoffice::sale_imports {

using platform::db::Query;

bool NumeroNotaValido(const QString &numero)
{
    bool ok = false;
    numero.trimmed().toLongLong(&ok);
    return ok;
}

std::vector<TCompraEncontrada> PesquisaNotaCompra(platform::db::Connection &conexao, const QString &numero,
                                                  const QString &serie, const QString &cnpj)
{
    std::vector<TCompraEncontrada> r;
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression algumDigito(QStringLiteral("[0-9]"));
    const QString n = numero.trimmed();
    if (!soDigitos.match(n).hasMatch())
        return r;
    QString sql = QStringLiteral(
        "select VNC.ID_NFCOMPRA, VNC.DT_EMISSAO, VNC.NF_NUMERO, VNC.NF_SERIE, VNC.NF_MODELO, VNC.ID_FORNEC, "
        "coalesce(VNC.TOT_PRODUTO, 0) as VLR_TOTAL, VNC.ID_FMAPGTO, VFO.NOME, VFO.CNPJ "
        "from V_NFC VNC left join V_FORNECEDORES VFO on VFO.ID_FORNEC = VNC.ID_FORNEC "
        "where VNC.STATUS in ('E', 'I') and VNC.DT_EMISSAO is not null and VNC.NF_NUMERO = :NUMERO");
    const bool comSerie = !serie.trimmed().isEmpty();
    const bool comCnpj = algumDigito.match(cnpj).hasMatch();
    if (comSerie)
        sql += QStringLiteral(" and VNC.NF_SERIE = cast(:SERIE as varchar(60))");
    if (comCnpj)
        sql += QStringLiteral(" and VFO.CNPJ = cast(:CNPJ as varchar(60))");
    sql += QStringLiteral(" order by VNC.DT_EMISSAO desc");
    Query q(conexao, sql);
    q.param(QStringLiteral("NUMERO")).setInteger(n.toLongLong());
    if (comSerie)
        q.param(QStringLiteral("SERIE")).setString(serie.trimmed());
    if (comCnpj)
        q.param(QStringLiteral("CNPJ")).setString(cnpj.trimmed());
    for (q.open(); !q.eof(); q.next()) {
        TCompraEncontrada c;
        c.ID_NFCOMPRA = q.field(QStringLiteral("ID_NFCOMPRA")).asInteger();
        c.DT_EMISSAO = q.field(QStringLiteral("DT_EMISSAO")).asDate();
        c.NF_NUMERO = q.field(QStringLiteral("NF_NUMERO")).asString();
        c.NF_SERIE = q.field(QStringLiteral("NF_SERIE")).asString();
        c.NF_MODELO = q.field(QStringLiteral("NF_MODELO")).asString();
        c.ID_FORNECEDOR = q.field(QStringLiteral("ID_FORNEC")).asInteger();
        c.VLR_TOTAL = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        c.ID_FMAPGTO = q.field(QStringLiteral("ID_FMAPGTO")).asInteger();
        c.NOME = q.field(QStringLiteral("NOME")).asString();
        c.CNPJ = q.field(QStringLiteral("CNPJ")).asString();
        r.push_back(c);
    }
    return r;
}

TTipoVinculoManual TipoDoVinculo(const QString &tipo)
{
    if (tipo == QLatin1String("A"))
        return tvModelo1;
    if (tipo == QLatin1String("C"))
        return tvCupom;
    return tvChave;
}

TConferenciaVinculo ConfereVinculoManual(TVinculoManual &v, TTipoVinculoManual tipo)
{
    TConferenciaVinculo r;
    v.CHAVE = v.CHAVE.trimmed();
    v.NUMERO = v.NUMERO.trimmed();
    if (v.CHAVE.isEmpty() && v.NUMERO.isEmpty()) {
        r.descartar = true;
        return r;
    }
    switch (tipo) {
    case tvChave:
        v.TIPO = QStringLiteral("E");
        v.MODELO = v.CHAVE.mid(20, 2);
        if (v.CHAVE.isEmpty())
            r.mensagem = QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Chave de Acesso"));
        else if (!shared::ValidaChaveAcesso(v.CHAVE)) {
            r.mensagem = QStringLiteral("Chave inválida.\rInforme uma chave NF-e/NFC-e/SAT.");
            r.warning = true;
        }
        break;
    case tvModelo1:
        v.TIPO = QStringLiteral("A");
        if (!v.DT_EMISSAO.isValid() || v.MODELO.trimmed().isEmpty() || v.NUMERO.isEmpty() ||
            v.UF.trimmed().isEmpty() || v.CNPJ.trimmed().isEmpty()) {
            r.mensagem = QStringLiteral("Preencha todos os campos.");
            r.warning = true;
        } else if (!shared::ValidaCnpjCpf(v.CNPJ)) {
            r.mensagem = QStringLiteral("CNPJ/CPF incorreto.");
            r.warning = true;
        }
        break;
    case tvCupom:
        v.TIPO = QStringLiteral("C");
        v.MODELO = QStringLiteral("2D");
        break;
    }
    return r;
}

} // namespace tavil::backoffice::sale_imports
