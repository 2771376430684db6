/*
 * Supports the bank account register: it validates, loads, saves and deletes accounts, and
 * searches for the banks and financial agents they point to. Saving and deleting each run in a
 * transaction of their own. The checks for duplicates, linked instalments and movements are
 * separate queries that the save and delete functions do not call, so a caller has to run them
 * first. The searches classify the typed text, then build the SQL condition and bind its values
 * from that choice.
 */
#include "backoffice/finance/bank/bank_accounts.h"

#include <QRegularExpression>

#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/bank_account_list.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Parameters must be bound before the call, as it opens the query itself. It closes the query
// again after looking at the first row.
bool existe(Query &q)
{
    q.open();
    const bool r = !q.eof();
    q.close();
    return r;
}

// A LIKE pattern that matches the text itself, with "&" standing for any one character.
QString padraoCampoInteiro(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        // Characters special to LIKE are escaped with a backslash, which works only with the
        // escape clause in condicaoNome. "A&B_1%" becomes "A_B\_1\%". No % wildcard is added, so
        // the pattern has to cover the whole field.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('&'))
            r += QLatin1Char('_');
        else
            r += c;
    }
    return r;
}

} // namespace

// Checks presence only. The financial agent is optional, and uniqueness is left to
// ContaPlanoUsadaEmOutroBanco and DescricaoUsadaEmOutroBanco.
bool ValidaCadastroBanco(const TContaBancaria &conta)
{
    return conta.idBanco > 0 && conta.idContaPlano > 0 && !conta.agencia.trimmed().isEmpty() &&
           !conta.conta.trimmed().isEmpty() && !conta.descricao.trimmed().isEmpty() &&
           conta.ultimaConciliacao.isValid();
}

// Each prefix has 11 characters, so a minimum of 13 asks for at least two more: "1.01.01.02.01" is
// offered, while a bare "1.01.01.02." is not. A null status counts as active.
std::vector<TContaPlanoOferecida> CarregaContasPlano(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select ID_CTAPLA, COD_CONTA, DESCRICAO from TB_PLANO_CONTAS where "
                                    "coalesce(STATUS, 'A') = 'A' and char_length(trim(COD_CONTA)) >= 13 and "
                                    "(COD_CONTA starting with '1.01.01.02.' or COD_CONTA starting with "
                                    "'1.01.01.07.') order by COD_CONTA"));
    std::vector<TContaPlanoOferecida> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString()});
    return r;
}

// Gives nullopt when the account does not exist. The left join still returns an account whose bank
// row is missing. Fields are read by position, so a column added to the select has to go at the
// end or shift the indexes below.
std::optional<TContaBancaria> CarregaContaBancaria(Connection &conexao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select C.ID_CONTA, C.DESCRICAO, C.ID_BANCO, B.NOME, C.AGENCIA, C.CONTA, "
                           "C.STATUS, C.ID_CTAPLA, C.SD_TALAO, C.SD_BANCO, C.SD_REAL, C.DT_ULTCONC, "
                           "C.ID_AGENTE_FINANCEIRO, C.HABILITAR_RECEBIMENTO from TB_BANCO_CTA C left "
                           "join TB_BANCO_SIS B on B.ID_BANCO = C.ID_BANCO where C.ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    if (q.eof())
        return std::nullopt;
    TContaBancaria c;
    c.idConta = q.field(0).asInteger();
    c.descricao = q.field(1).asString();
    c.idBanco = q.field(2).asInteger();
    c.nomeBanco = q.field(3).asString();
    c.agencia = q.field(4).asString();
    c.conta = q.field(5).asString();
    // A null status loads as active, and a blank HABILITAR_RECEBIMENTO below loads as "I";
    // GravaContaBancaria falls back to the same values.
    c.status = q.field(6).isNull() ? QStringLiteral("A") : q.field(6).asString();
    c.idContaPlano = q.field(7).asInteger();
    c.saldoTalao = q.field(8).asCurrency();
    c.saldoBanco = q.field(9).asCurrency();
    c.saldoReal = q.field(10).asCurrency();
    c.ultimaConciliacao = q.field(11).asDate();
    c.idAgenteFinanceiro = q.field(12).asInteger();
    c.habilitarRecebimento =
        q.field(13).asString().trimmed().isEmpty() ? QStringLiteral("I") : q.field(13).asString();
    return c;
}

// The account's own row is left out, so saving it unchanged raises no conflict. A new account
// comes with id 0 and is compared with the stored ones.
bool ContaPlanoUsadaEmOutroBanco(Connection &conexao, int idContaPlano, int idConta)
{
    Query q(conexao,
            QStringLiteral("select 1 from TB_BANCO_CTA where ID_CTAPLA = :PLANO and ID_CONTA <> :ID"));
    q.param(QStringLiteral("PLANO")).setInteger(idContaPlano);
    q.param(QStringLiteral("ID")).setInteger(idConta);
    return existe(q);
}

bool DescricaoUsadaEmOutroBanco(Connection &conexao, const QString &descricao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select 1 from TB_BANCO_CTA where DESCRICAO = :DESCRICAO and ID_CONTA <> :ID"));
    // Trimmed as in GravaContaBancaria, so stray spaces around the text do not hide a duplicate.
    q.param(QStringLiteral("DESCRICAO")).setString(descricao.trimmed());
    q.param(QStringLiteral("ID")).setInteger(idConta);
    return existe(q);
}

// True means that GravaContaBancaria would have instalments to detach if called with
// desvinculaParcelamentos.
bool ContaVinculadaParcelamentos(Connection &conexao, int idConta)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_PARCELAMENTO where ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    return existe(q);
}

// An idConta of 0 inserts, any other value updates, and the id used is returned. Detaching the
// instalments shares the transaction with the account write, so both are committed together.
int GravaContaBancaria(Connection &conexao, const TContaBancaria &conta, bool desvinculaParcelamentos)
{
    Transaction t(conexao);
    int id = conta.idConta;
    const bool novo = id == 0;
    if (desvinculaParcelamentos && !novo) {
        Query u(conexao, QStringLiteral("update TB_PARCELAMENTO set ID_CONTA = null where ID_CONTA = :ID"),
                &t);
        u.param(QStringLiteral("ID")).setInteger(id);
        u.execute();
    }
    // The key is needed before the insert, because it is bound as :ID and also returned to the
    // caller.
    if (novo)
        id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_BANCO_CTA_ID"));
    // Both statements use the same parameter names, so one block of bindings serves either.
    // Balances start at 0 on insert and are absent from the update: the saldo fields in conta are
    // not saved in either case.
    Query q(conexao,
            novo ? QStringLiteral(
                       "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, ID_BANCO, AGENCIA, CONTA, STATUS, "
                       "ID_CTAPLA, SD_TALAO, SD_BANCO, SD_REAL, DT_ULTCONC, ID_AGENTE_FINANCEIRO, "
                       "HABILITAR_RECEBIMENTO) values (:ID, :DESCRICAO, :BANCO, :AGENCIA, :CONTA, "
                       ":STATUS, :PLANO, 0, 0, 0, :ULTCONC, :AGENTE, :RECEBIMENTO)")
                 : QStringLiteral(
                       "update TB_BANCO_CTA set DESCRICAO = :DESCRICAO, ID_BANCO = :BANCO, AGENCIA = "
                       ":AGENCIA, CONTA = :CONTA, STATUS = :STATUS, ID_CTAPLA = :PLANO, DT_ULTCONC = "
                       ":ULTCONC, ID_AGENTE_FINANCEIRO = :AGENTE, HABILITAR_RECEBIMENTO = :RECEBIMENTO "
                       "where ID_CONTA = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    // Texts are cut without notice: 60 characters for the description, 10 for the branch and 20
    // for the account number.
    q.param(QStringLiteral("DESCRICAO")).setString(conta.descricao.trimmed().left(60));
    q.param(QStringLiteral("BANCO")).setInteger(conta.idBanco);
    q.param(QStringLiteral("AGENCIA")).setString(conta.agencia.trimmed().left(10));
    q.param(QStringLiteral("CONTA")).setString(conta.conta.trimmed().left(20));
    // Any value other than "I" is stored as active. HABILITAR_RECEBIMENTO goes the other way: any
    // value other than "A" is stored as "I".
    q.param(QStringLiteral("STATUS"))
        .setString(conta.status == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("A"));
    q.param(QStringLiteral("PLANO")).setInteger(conta.idContaPlano);
    if (conta.ultimaConciliacao.isValid())
        q.param(QStringLiteral("ULTCONC")).setDate(conta.ultimaConciliacao);
    else
        q.param(QStringLiteral("ULTCONC")).setNull();
    // An id of 0 or less means no agent and is stored as null rather than as a key that matches no
    // client.
    if (conta.idAgenteFinanceiro > 0)
        q.param(QStringLiteral("AGENTE")).setInteger(conta.idAgenteFinanceiro);
    else
        q.param(QStringLiteral("AGENTE")).setNull();
    q.param(QStringLiteral("RECEBIMENTO"))
        .setString(conta.habilitarRecebimento == QLatin1String("A") ? QStringLiteral("A")
                                                                    : QStringLiteral("I"));
    q.execute();
    t.commit();
    return id;
}

// Case and outer spaces do not matter, and an unknown or empty setting falls back to ComecandoCom.
TModoPesquisa ModoPesquisaParametro(const QString &valor)
{
    const QString v = valor.trimmed().toUpper();
    if (v == QLatin1String("INTEIRO"))
        return TModoPesquisa::CampoInteiro;
    if (v == QLatin1String("CONTENDO"))
        return TModoPesquisa::Contendo;
    return TModoPesquisa::ComecandoCom;
}

// Short text with at least one digit is a code: "001" and "12-3" qualify, while "123456" is too
// long and is searched as a name.
bool PesquisaPorCodigo(const QString &texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression digito(QStringLiteral("\\d"));
    return !t.isEmpty() && t.size() <= 5 && t.contains(digito);
}

namespace {

// The name condition of a search by mode on `coluna` (bound parameters :P, :P0, :P1 ...), and its binding.
struct CondicaoNome
{
    // Parameters are numbered from :P0 in every mode, which lets vinculaNome bind valores by
    // index.
    QString sql;
    QStringList valores; // P0, P1 ... (Contendo) or the single P
};

// coluna becomes part of the SQL text, so it must be a column name fixed in the code, while the
// typed text travels as bound values. The collation ignores case and accents, so "sao" also finds
// "São".
CondicaoNome condicaoNome(const QString &coluna, const QString &texto, TModoPesquisa modo)
{
    CondicaoNome c;
    if (modo == TModoPesquisa::Contendo) {
        // Every word must occur, in any order: "banco sul" gives two conditions and also matches
        // "Sul Banco". Empty text would give no condition at all, so callers handle that case
        // themselves.
        c.valores = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList partes;
        for (int i = 0; i < c.valores.size(); ++i)
            partes << QStringLiteral("%1 collate UNICODE_CI_AI containing :P%2").arg(coluna).arg(i);
        c.sql = partes.join(QStringLiteral(" and "));
    } else if (modo == TModoPesquisa::CampoInteiro) {
        c.sql = QStringLiteral("%1 collate UNICODE_CI_AI like :P0 escape '\\'").arg(coluna);
        c.valores << padraoCampoInteiro(texto);
    } else {
        c.sql = QStringLiteral("%1 collate UNICODE_CI_AI starting with :P0").arg(coluna);
        c.valores << texto;
    }
    return c;
}

void vinculaNome(Query &q, const CondicaoNome &c)
{
    for (int i = 0; i < c.valores.size(); ++i)
        q.param(QStringLiteral("P%1").arg(i)).setString(c.valores.at(i));
}

QString digitosDe(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// The stored phone's digits, in SQL (area code optional on either side).
QString telefoneSql(const QString &ddd, const QString &fone)
{
    // Null becomes empty text before the join, because in SQL a null area code would make the
    // whole concatenation null. With area code "11" and phone "3333-4444", both "33334444" and
    // "1133334444" match.
    const auto limpo = [](const QString &campo) {
        return QStringLiteral("replace(replace(replace(replace(replace(coalesce(%1, ''), '-', ''), ' ', ''), "
                              "'(', ''), ')', ''), '.', '')")
            .arg(campo);
    };
    return QStringLiteral("(%1 = :FONE or %2 || %1 = :FONE)").arg(limpo(fone), limpo(ddd));
}

} // namespace

// Text taken as a code is compared only with COD_BANCO, empty text lists every bank, and anything
// else is searched by name in the given mode.
std::vector<TBanco> PesquisaBancos(Connection &conexao, const QString &texto, TModoPesquisa modo)
{
    const QString t = texto.trimmed();
    const QString sql = QStringLiteral("select ID_BANCO, COD_BANCO, NOME from TB_BANCO_SIS");
    Query q(conexao);
    if (PesquisaPorCodigo(t)) {
        // Going through a number drops the leading zeros, as the SQL does on the column, so "1"
        // and "001" find the same bank.
        const QString numero = QString::number(digitosDe(t).toLongLong());
        q.setSql(sql +
                 QStringLiteral(" where trim(leading '0' from trim(COD_BANCO)) = :CODIGO order by NOME"));
        // Trimming zeros from a stored "000" leaves empty text, so a typed zero has to be compared
        // as empty too.
        q.param(QStringLiteral("CODIGO")).setString(numero == QLatin1String("0") ? QString() : numero);
    } else if (t.isEmpty()) {
        q.setSql(sql + QStringLiteral(" order by NOME"));
    } else {
        const CondicaoNome c = condicaoNome(QStringLiteral("NOME"), t, modo);
        q.setSql(sql + QStringLiteral(" where ") + c.sql + QStringLiteral(" order by NOME"));
        vinculaNome(q, c);
    }
    std::vector<TBanco> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString()});
    return r;
}

// The tests run from strict to loose, and any letter leads to Nome. "1234" is a code and
// "1133334444" a phone. The phone test limits the length of the whole text as well as its digits,
// whereas CNPJ and CPF count digits only and so accept punctuation: "12.345.678/0001-95" has 14
// digits and is a CNPJ. Empty text ends as Nome.
TTipoPesquisaAgente TipoPesquisaAgente(const QString &texto)
{
    const QString t = texto.trimmed();
    const QString digitos = digitosDe(t);
    bool letras = false;
    for (const QChar c : t)
        letras = letras || c.isLetter();
    if (!letras && !t.contains(QLatin1Char(' ')) && !t.isEmpty() && t.size() <= 8 &&
        digitos.size() == t.size())
        return TTipoPesquisaAgente::Codigo;
    if (!letras && (t.size() == 9 || t.size() == 10) && (digitos.size() == 9 || digitos.size() == 10))
        return TTipoPesquisaAgente::Telefone;
    if (!letras && digitos.size() == 14)
        return TTipoPesquisaAgente::Cnpj;
    if (!letras && digitos.size() == 11)
        return TTipoPesquisaAgente::Cpf;
    return TTipoPesquisaAgente::Nome;
}

// Covers clients with STATUS 'A' only. nomeFantasia chooses the column searched and sorted by in
// the name search; the other kinds ignore it and sort by NOME.
std::vector<TAgenteFinanceiro> PesquisaAgentes(Connection &conexao, const QString &texto, TModoPesquisa modo,
                                               bool nomeFantasia)
{
    const QString t = texto.trimmed();
    const QString digitos = digitosDe(t);
    const QString coluna = nomeFantasia ? QStringLiteral("NOME_FANTA") : QStringLiteral("NOME");
    // The text ends in "and", so each branch has to add a condition of its own.
    QString sql = QStringLiteral("select ID_CLIENTE, NOME, NOME_FANTA, CPF_CNPJ, DDD_COMER, FONE_COMER from "
                                 "V_CLIENTES where STATUS = 'A' and ");
    Query q(conexao);
    const TTipoPesquisaAgente tipo = TipoPesquisaAgente(t);
    switch (tipo) {
    case TTipoPesquisaAgente::Codigo:
        q.setSql(sql + QStringLiteral("ID_CLIENTE = :ID order by NOME"));
        q.param(QStringLiteral("ID")).setInteger(digitos.toLongLong());
        break;
    case TTipoPesquisaAgente::Telefone:
        // Commercial, fax and mobile numbers are all tried against the same :FONE value, which
        // holds digits only.
        q.setSql(sql + QStringLiteral("(%1 or %2 or %3) order by NOME")
                           .arg(telefoneSql(QStringLiteral("DDD_COMER"), QStringLiteral("FONE_COMER")),
                                telefoneSql(QStringLiteral("DDD_FAX"), QStringLiteral("FONE_FAX")),
                                telefoneSql(QStringLiteral("DDD_CELUL"), QStringLiteral("FONE_CELUL"))));
        q.param(QStringLiteral("FONE")).setString(digitos);
        break;
    case TTipoPesquisaAgente::Cnpj:
    case TTipoPesquisaAgente::Cpf: {
        const bool cnpj = tipo == TTipoPesquisaAgente::Cnpj;
        // The stored document may or may not have punctuation, so both forms are compared: the
        // digits 12345678000195 are also looked up as "12.345.678/0001-95".
        const QString formatado =
            cnpj ? QStringLiteral("%1.%2.%3/%4-%5")
                       .arg(digitos.mid(0, 2), digitos.mid(2, 3), digitos.mid(5, 3), digitos.mid(8, 4),
                            digitos.mid(12, 2))
                 : QStringLiteral("%1.%2.%3-%4")
                       .arg(digitos.mid(0, 3), digitos.mid(3, 3), digitos.mid(6, 3), digitos.mid(9, 2));
        q.setSql(sql + QStringLiteral("(%1 = :F or %1 = :D) order by NOME")
                           .arg(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF")));
        q.param(QStringLiteral("F")).setString(formatado);
        q.param(QStringLiteral("D")).setString(digitos);
        break;
    }
    case TTipoPesquisaAgente::Nome: {
        const CondicaoNome c = condicaoNome(coluna, t, modo);
        // With empty text, "1 = 1" completes the where clause and every active client is listed;
        // there is then no parameter to bind.
        q.setSql(sql + (t.isEmpty() ? QStringLiteral("1 = 1") : c.sql) + QStringLiteral(" order by ") +
                 coluna);
        if (!t.isEmpty())
            vinculaNome(q, c);
        break;
    }
    }
    std::vector<TAgenteFinanceiro> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                     q.field(3).asString().trimmed()});
    return r;
}

// One row is enough for the answer, so the query stops at the first. ExcluiContaBancaria does not
// ask this itself.
bool ContaBancariaTemMovimento(Connection &conexao, int idConta)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_BANCO_CTA_MOVTO where ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    return !q.eof();
}

// True means that both deletes were committed, even if no row had that id.
bool ExcluiContaBancaria(Connection &conexao, int idConta)
{
    Transaction t(conexao);
    try {
        // Rows that depend on the account go first, so that none is left pointing to an account
        // already deleted.
        for (const char *sql : {"delete from TB_BANCO_CTA_CART where ID_CONTA = :ID",
                                "delete from TB_BANCO_CTA where ID_CONTA = :ID"}) {
            Query q(conexao, QLatin1String(sql), &t);
            q.param(QStringLiteral("ID")).setInteger(idConta);
            q.execute();
        }
        t.commit();
    } catch (const platform::db::DbError &) {
        // A database error, such as another table still referring to the account, also restores
        // the TB_BANCO_CTA_CART rows. Exceptions of other types are not caught here.
        t.rollback();
        return false;
    }
    return true;
}

// Nullopt means that there is no such client, which differs from a client with an empty name.
// Status is not filtered, so an agent since deactivated is still named, although PesquisaAgentes
// would not list it.
std::optional<QString> NomeAgenteFinanceiro(Connection &conexao, int idAgente)
{
    Query q(conexao, QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idAgente);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

std::vector<std::pair<int, QString>> ContasBancariasDeposito(Connection &conexao, int idConta)
{
    using F = shared::TFiltroContasBancarias;
    std::vector<std::pair<int, QString>> r;
    // Selection and order are left to LeContasBancarias, which is asked for active accounts sorted
    // by description; only the id and description are kept.
    for (const shared::TContaBancariaLida &c : shared::LeContasBancarias(
             conexao,
             {.situacao = F::Situacao::Ativas, .somenteConta = idConta, .ordem = F::Ordem::Descricao}))
        r.emplace_back(c.id, c.descricao);
    return r;
}

} // namespace tavil::backoffice
