/*
 * Turns a typed text into a supplier statement with bound values, compares a found row with that
 * text, and finds the customers registered for the same party. ClassificaTextoFornecedor picks the
 * criterion; MontaPesquisaFornecedor then extends the common select with conditions and ordering,
 * adding values in the order of their placeholders. The supplier builders only return the
 * statement for the caller to run, while the customer functions run their own queries on the
 * connection they receive.
 */
#include "backoffice/documents/purchase/rules/pesquisa_fornecedor.h"

#include "platform/db/query.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::purchase_form {

namespace {

// Ends inside the where clause, so callers append " and ..." directly. The coalesce calls matter
// because joining null with || gives null, and one missing part would blank the whole address:
// "RUA", "A" and "10" give "RUA A, 10", and without the type "A, 10".
const QString kCabeca = QStringLiteral(
    "select VFO.*, VFO.SIGLA_UF as UF, (case when coalesce(VFO.END_NUMERO, '') <> '' then (case when "
    "coalesce(VFO.END_TIPO, '') <> '' then VFO.END_TIPO || ' ' || coalesce(VFO.END_LOGRAD, '') || ', ' || "
    "VFO.END_NUMERO else coalesce(VFO.END_LOGRAD, '') || ', ' || VFO.END_NUMERO end) else "
    "coalesce(VFO.END_TIPO, '') || ' ' || coalesce(VFO.END_LOGRAD, '') end) as DESC_END_COMPLETO, (case "
    "when coalesce(VFO.DDD_COMER, '') <> '' then VFO.DDD_COMER || ' ' || coalesce(VFO.FONE_COMER, '') else "
    "VFO.FONE_COMER end) as FONE_COMER_COMPLETO from V_FORNECEDORES VFO where VFO.STATUS = 'A'");

QString Cabeca(const TOpcoesPesquisaFornecedor &opcoes)
{
    QString sql = kCabeca;
    // The coalesce keeps suppliers without a line of business, since null <> 34 is not true in SQL
    // and would drop them.
    if (!DocumentoTransporte(opcoes.modelo, opcoes.chaveOrigem))
        sql += QStringLiteral(" and coalesce(VFO.ID_RAMO, 0) <> 34");
    return sql;
}

} // namespace

TCriterioPesquisa ClassificaTextoFornecedor(const QString &texto)
{
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return TCriterioPesquisa::Todos;
    const QString digitos = shared::ApenasNumeros(texto);
    bool temLetra = false;
    for (const QChar c : texto)
        temLetra = temLetra || c.isLetter();
    // "123" is a code, but "12 34" is not because of the blank, and ends up as a name.
    if (!temLetra && digitos.size() >= 1 && digitos.size() <= 6 && texto.size() <= 6 &&
        !aparado.contains(u' '))
        return TCriterioPesquisa::Codigo;
    // The length limit applies to the text as typed, so "3333-4444" (8 digits, 9 characters) is a
    // phone.
    if (digitos.size() >= 7 && digitos.size() <= 10 && texto.size() >= 7 && texto.size() <= 10)
        return TCriterioPesquisa::Telefone;
    // From here only the digits are counted, so "123.456.789-09" is read as a CPF with or without
    // its punctuation.
    if (digitos.size() == 11)
        return TCriterioPesquisa::CPF;
    if (digitos.size() == 14)
        return TCriterioPesquisa::CNPJ;
    return TCriterioPesquisa::Nome;
}

bool DocumentoTransporte(const QString &modelo, const QString &chaveOrigem)
{
    // mid counts from 0, so position 20 is the 21st digit. An empty or short key yields an empty
    // string and does not match.
    return modelo.trimmed() == QLatin1String("57") || chaveOrigem.mid(20, 2) == QLatin1String("57");
}

TPesquisaPainel MontaPesquisaFornecedor(const QString &textoDigitado, const TOpcoesPesquisaFornecedor &opcoes)
{
    TPesquisaPainel p;
    // A chosen supplier's id replaces the typed text and is then classified as if it had been
    // typed.
    const QString texto = opcoes.tagId > 0 ? QString::number(opcoes.tagId) : textoDigitado;
    p.textoEdit = texto;
    p.sql = Cabeca(opcoes);
    const QString coluna =
        opcoes.nomeFantasia ? QStringLiteral("VFO.NOME_FANTA") : QStringLiteral("VFO.NOME");
    const QString digitos = shared::ApenasNumeros(texto);
    p.criterio = ClassificaTextoFornecedor(texto);
    switch (p.criterio) {
    case TCriterioPesquisa::Todos:
        break;
    case TCriterioPesquisa::Codigo:
        p.sql += QStringLiteral(" and VFO.ID_FORNEC = ?");
        p.valores << digitos.toInt();
        // The edit is given the digits alone, so "12-" comes back as "12".
        p.textoEdit = digitos;
        break;
    case TCriterioPesquisa::Telefone: {
        // Formatting from the digits makes "33334444" and "3333-4444" search for the same value;
        // the match is exact, so it depends on the columns holding that display format.
        const QString fone = shared::FormataTelefoneExibicao(digitos);
        p.sql += QStringLiteral(" and (VFO.FONE_COMER = ? or VFO.FONE_FAX = ? or VFO.FONE_CELUL = ?)");
        p.valores << fone << fone << fone;
        break;
    }
    case TCriterioPesquisa::CPF:
    case TCriterioPesquisa::CNPJ:
        p.sql += QStringLiteral(" and VFO.CNPJ = ?");
        p.valores << shared::MascaraCnpjCpf(digitos);
        break;
    default:
        p.criterio = TCriterioPesquisa::Nome;
        sale_form::CondicaoNome(p, coluna, texto, opcoes.modo);
        break;
    }
    p.sql += QStringLiteral(" order by %1").arg(coluna);
    return p;
}

// Starts from kCabeca rather than Cabeca, so the line-of-business filter is not applied here. An
// empty text adds no condition and lists every active supplier.
TPesquisaPainel MontaLigacaoFornecedor(const QString &texto)
{
    TPesquisaPainel p;
    p.criterio = TCriterioPesquisa::Nome;
    p.textoEdit = texto.trimmed();
    p.sql = kCabeca;
    if (!p.textoEdit.isEmpty()) {
        p.sql +=
            QStringLiteral(" and %1 containing ?").arg(sale_form::Comparavel(QStringLiteral("VFO.NOME")));
        p.valores << p.textoEdit.toUpper();
    }
    p.sql += QStringLiteral(" order by VFO.NOME");
    return p;
}

// Repacks the row for the sale window's matching rule, so both windows accept a typed text in the
// same way.
bool FornecedorCorresponde(const QString &texto, const TFornecedorPesquisado &linha)
{
    sale_form::TLinhaPesquisada l;
    l.nome = linha.nome;
    l.id = QString::number(linha.id);
    l.telefones = {linha.foneComer, linha.foneFax};
    l.documentos = {linha.cnpj};
    return sale_form::CorrespondePesquisa(texto, l);
}

int ClientePorDocumento(platform::db::Connection &conexao, const QString &texto)
{
    const QString aparado = texto.trimmed();
    const QString digitos = shared::ApenasNumeros(aparado);
    if (aparado.isEmpty())
        return 0;
    platform::db::Query q(conexao);
    // Both placeholders need a value, so a text without digits is bound twice instead of being
    // masked.
    shared::PreparaConsulta(q,
                            QStringLiteral("select first 1 ID_CLIENTE from V_CLIENTES where STATUS = 'A' and "
                                           "(CPF_CNPJ = ? or CPF_CNPJ = ?) order by ID_CLIENTE"),
                            {aparado, digitos.isEmpty() ? aparado : shared::MascaraCnpjCpf(digitos)});
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("ID_CLIENTE")).asInteger();
}

QList<int> ClientesDoFornecedor(platform::db::Connection &conexao, const TFornecedorParte &fornecedor,
                                int idClienteDevolucao)
{
    platform::db::Query q(conexao);
    // A returned-sale customer is looked up by id alone. Otherwise all three party fields must
    // match; a blank INSC_ESTAD is turned into null so that IDENTIDADE takes its place, and a
    // customer with neither is not found, because null equals nothing.
    if (idClienteDevolucao > 0)
        shared::PreparaConsulta(q,
                                QStringLiteral("select ID_CLIENTE from V_CLIENTES where STATUS = 'A' and "
                                               "ID_CLIENTE = ?"),
                                {idClienteDevolucao});
    else
        shared::PreparaConsulta(
            q,
            QStringLiteral(
                "select ID_CLIENTE from V_CLIENTES where STATUS = 'A' and CPF_CNPJ = ? and "
                "upper(NOME) = ? and upper(coalesce(nullif(trim(INSC_ESTAD), ''), IDENTIDADE)) = ? "
                "order by ID_CLIENTE"),
            {fornecedor.cnpj, fornecedor.nome.toUpper(), fornecedor.inscEstad.toUpper()});
    QList<int> ids;
    for (q.open(); !q.eof(); q.next())
        ids << q.field(QStringLiteral("ID_CLIENTE")).asInteger();
    return ids;
}

} // namespace tavil::backoffice::purchase_form
