#include "shared/routines/bank_api/inter_client.h"

#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/text/text_normalization.h"

// The registration body of TBancoInter, written member by member in the bank's order.
namespace tavil::shared {

namespace {

QString texto(const QString &valor)
{
    return QString::fromStdString(json_campos::Json(valor.toStdString()).dump());
}

QString membro(const char *chave, const QString &valor)
{
    return QLatin1Char('"') + QLatin1String(chave) + QStringLiteral("\":") + valor;
}

QString membroTexto(const char *chave, const QString &valor)
{
    return membro(chave, texto(valor));
}

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString objeto(const QStringList &membros)
{
    return QLatin1Char('{') + membros.join(QLatin1Char(',')) + QLatin1Char('}');
}

// "0.00" with a point, or 0 when not above zero.
QString taxa(double valor)
{
    return valor > 0 ? QString::number(valor, 'f', 2) : QStringLiteral("0");
}

} // namespace

QByteArray TBancoInter::CorpoBoleto() const
{
    const QStringList pagador = {membroTexto("cpfCnpj", CpfCnpj),
                                 membroTexto("tipoPessoa", TipoPessoa),
                                 membroTexto("nome", Nome),
                                 membroTexto("endereco", Endereco),
                                 membroTexto("numero", Numero),
                                 membroTexto("complemento", Complemento),
                                 membroTexto("bairro", Bairro),
                                 membroTexto("cidade", Cidade),
                                 membroTexto("uf", UF),
                                 membroTexto("cep", CEP),
                                 membroTexto("email", Email),
                                 membroTexto("ddd", DDD),
                                 membroTexto("telefone", Telefone)};
    const QStringList mensagem = {membroTexto("linha1", Linha1), membroTexto("linha2", Linha2),
                                  membroTexto("linha3", QString())};
    const QStringList desconto = {
        membroTexto("codigoDesconto", QStringLiteral("NAOTEMDESCONTO")), membroTexto("data", QString()),
        membro("taxa", QString::number(qRound64(TaxaDesconto))), membro("valor", QStringLiteral("0"))};
    QStringList multa = {membroTexto("codigoMulta", TaxaMulta > 0 ? QStringLiteral("PERCENTUAL")
                                                                  : QStringLiteral("NAOTEMMULTA"))};
    if (TaxaMulta > 0)
        multa << membroTexto("data", data(DtMulta));
    multa << membro("valor", QStringLiteral("0")) << membro("taxa", taxa(TaxaMulta));
    QStringList mora = {
        membroTexto("codigoMora", TaxaMora > 0 ? QStringLiteral("TAXAMENSAL") : QStringLiteral("ISENTO"))};
    if (TaxaMora > 0)
        mora << membroTexto("data", data(DtMulta));
    mora << membro("valor", QStringLiteral("0")) << membro("taxa", taxa(TaxaMora));
    const QStringList corpo = {membroTexto("seuNumero", SeuNumero),
                               membro("valorNominal", QString::number(ValorNominal, 'f', 2)),
                               membro("valorAbatimento", QStringLiteral("0")),
                               membroTexto("dataVencimento", data(DataVencimento)),
                               membro("numDiasAgenda", QStringLiteral("60")),
                               membro("pagador", objeto(pagador)),
                               membro("mensagem", objeto(mensagem)),
                               membro("desconto1", objeto(desconto)),
                               membro("multa", objeto(multa)),
                               membro("mora", objeto(mora))};
    return (TrocaAcentos(objeto(corpo)) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace tavil::shared
