/*
 * Loads, saves and deletes the billing wallets of a bank account. A wallet is spread over two
 * tables that share ID_CTA_CART: TB_BANCO_CARTEIRA holds its settings, TB_BANCO_CTA_CART ties it
 * to an account and to a catalogue entry. CarregaCarteira turns a tag into a context, from the
 * stored row or from defaults, and GravaCarteira writes such a context back. Loading throws when a
 * needed row is missing, while saving and deleting run inside EmTransacao and report through their
 * result and erro.
 */
#include "backoffice/finance/bankfiles/boleto_wallet.h"

#include <stdexcept>

#include "backoffice/finance/bankfiles/transaction_step.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::backoffice {

using platform::db::Query;
using platform::db::Transaction;

namespace {

// Keeps NULL apart from 0. Together with liga, a column that was NULL when loaded goes back as
// NULL if nobody filled it in.
std::optional<qint64> inteiro(const Query &q, const char *coluna)
{
    const auto f = q.field(QString::fromLatin1(coluna));
    if (f.isNull())
        return std::nullopt;
    return f.asInt64();
}

std::optional<platform::Currency> moeda(const Query &q, const char *coluna)
{
    const auto f = q.field(QString::fromLatin1(coluna));
    if (f.isNull())
        return std::nullopt;
    return f.asCurrency();
}

QString texto(const Query &q, const char *coluna)
{
    return q.field(QString::fromLatin1(coluna)).asString();
}

// The overload is picked by the type inside the optional; an empty one is sent as NULL rather than
// as zero.
void liga(Query &q, const char *nome, const std::optional<qint64> &v)
{
    auto &p = q.param(QString::fromLatin1(nome));
    if (v)
        p.setInteger(*v);
    else
        p.setNull();
}

void liga(Query &q, const char *nome, const std::optional<platform::Currency> &v)
{
    auto &p = q.param(QString::fromLatin1(nome));
    if (v)
        p.setCurrency(*v);
    else
        p.setNull();
}

// An empty text goes as NULL (the window's empty fields).
void ligaTexto(Query &q, const char *nome, const QString &v)
{
    auto &p = q.param(QString::fromLatin1(nome));
    if (v.isEmpty())
        p.setNull();
    else
        p.setString(v);
}

// Copies the current row into the struct. It needs the query of CarregaCarteira, because ATIVO_ is
// an alias made there and not a column of the table. A setting added here also has to be added to
// the statement in GravaCarteira, or it would be read and never stored.
TCarteiraBoleto leCarteira(const Query &q)
{
    TCarteiraBoleto c;
    c.idCtaCart = q.field(QStringLiteral("ID_CTA_CART")).asInteger();
    c.tipoCart = texto(q, "TIPO_CART");
    c.codCedente = texto(q, "COD_CEDENTE");
    c.convenio = texto(q, "CONVENIO");
    c.especie = texto(q, "ESPECIE");
    c.aceite = texto(q, "ACEITE");
    c.localPgto = texto(q, "LOCAL_PGTO");
    c.faixaIni = inteiro(q, "FAIXA_INI");
    c.faixaFim = inteiro(q, "FAIXA_FIM");
    c.faixaAtu = inteiro(q, "FAIXA_ATU");
    // The array counts from 0 and the columns from 1: linhaInst[0] is LINHAINST1 and linhaInst[4]
    // is LINHAINST5.
    for (int i = 0; i < 5; ++i)
        c.linhaInst[i] = q.field(QStringLiteral("LINHAINST%1").arg(i + 1)).asString();
    c.formPapel = texto(q, "FORM_PAPEL");
    c.impressora = inteiro(q, "IMPRESSORA");
    c.codTransmissao = texto(q, "COD_TRANSMISSAO");
    c.idPortador = inteiro(q, "ID_PORTADOR");
    c.textoBanco = texto(q, "TEXTO_BANCO");
    c.postoBeneficiario = texto(q, "POSTO_BENEFICIARIO");
    c.multa = moeda(q, "MULTA");
    c.juros = moeda(q, "JUROS");
    c.protestoDias = inteiro(q, "PROTESTO_DIAS");
    c.numRemessa = inteiro(q, "NUM_REMESSA");
    c.jurosTipo = texto(q, "JUROS_TIPO");
    c.baixaDevolucao = texto(q, "BAIXA_DEVOLUCAO");
    c.tipoCobranca = texto(q, "TIPO_COBRANCA");
    c.codOcorrencia = texto(q, "COD_OCORRENCIA");
    c.codProtesto = texto(q, "COD_PROTESTO");
    c.cnab = texto(q, "CNAB");
    c.juroMultaAposVcto = inteiro(q, "JURO_MULTA_APOS_VCTO");
    c.ativo = q.field(QStringLiteral("ATIVO_")).asInteger();
    c.msgDoc = texto(q, "MSG_DOC");
    c.negativarDias = inteiro(q, "NEGATIVAR_DIAS");
    c.clientId = texto(q, "CLIENT_ID");
    // These two columns hold a stored form that LeSegredo turns back and ProtegeSegredo produces
    // on saving, so the two calls have to change as a pair.
    c.clientSecret = shared::LeSegredo(texto(q, "CLIENT_SECRET"));
    c.developerKey = shared::LeSegredo(texto(q, "DEVELOPER_KEY"));
    // Only 1 counts as 1; NULL, 2 or anything else becomes 0. BOLETO_HIBRIDO below gets the same
    // treatment as text, and GravaCarteira repeats both reductions when writing.
    c.tipoGeracao = inteiro(q, "TIPO_GERACAO").value_or(0) == 1 ? 1 : 0;
    c.boletoHibrido =
        texto(q, "BOLETO_HIBRIDO") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    return c;
}

// Fills in the account and its bank. A missing account stops the load with an exception, while a
// missing bank is tolerated and leaves the code and name empty.
void leConta(platform::db::Connection &conexao, int idConta, TContextoCarteira &ctx)
{
    Query q(conexao, QStringLiteral("select ID_CONTA, DESCRICAO, AGENCIA, CONTA, ID_BANCO from TB_BANCO_CTA "
                                    "where ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    if (q.eof())
        throw std::runtime_error("A conta bancária da carteira não foi encontrada.");
    ctx.idConta = idConta;
    ctx.descricaoConta = texto(q, "DESCRICAO");
    ctx.agencia = texto(q, "AGENCIA");
    ctx.conta = texto(q, "CONTA");
    ctx.idBanco = q.field(QStringLiteral("ID_BANCO")).asInteger();
    Query b(conexao, QStringLiteral("select COD_BANCO, NOME from TB_BANCO_SIS where ID_BANCO = :ID"));
    b.param(QStringLiteral("ID")).setInteger(ctx.idBanco);
    b.open();
    ctx.codBanco = b.eof() ? QString() : CodigoBanco3(texto(b, "COD_BANCO"));
    ctx.nomeBanco = b.eof() ? QString() : texto(b, "NOME");
}

} // namespace

// Extracts the catalogue id from the tag of a wallet still to be created, which is written as -9
// followed by the id: -912 gives 12 and -9123 gives 123. A result of 0 means the tag names no new
// wallet, as with 15, with -9 alone or with digits too large for an int.
int CatalogoDaEtiqueta(qint64 tag)
{
    // Worked on as text because the id can have any number of digits, so no fixed subtraction
    // would remove the prefix.
    const QString t = QString::number(tag);
    if (!t.startsWith(QLatin1String("-9")) || t.size() < 3)
        return 0;
    bool ok = false;
    const int id = t.mid(2).toInt(&ok);
    return ok ? id : 0;
}

// Builds the context for the wallet window. A positive tag is the ID_CTA_CART of an existing
// wallet; one accepted by CatalogoDaEtiqueta starts a new wallet on that catalogue entry. For an
// existing wallet idConta may be 0 or less, and the account then comes from the link row; a new
// one has no link row, so the caller must supply the account.
TContextoCarteira CarregaCarteira(platform::db::Connection &conexao, qint64 tag, int idConta,
                                  std::optional<qint64> impressora)
{
    TContextoCarteira ctx;
    const int catalogoNovo = CatalogoDaEtiqueta(tag);
    bool achou = false;
    if (catalogoNovo == 0 && tag > 0) {
        // A wallet whose ATIVO is NULL counts as active. The computed value needs its own name
        // because ban.* already brings a column called ATIVO.
        Query q(conexao,
                QStringLiteral("select ban.*, case when ban.ATIVO is null then 1 else ban.ATIVO end as "
                               "ATIVO_ from TB_BANCO_CARTEIRA ban where ban.ID_CTA_CART = :ID"));
        q.param(QStringLiteral("ID")).setInteger(tag);
        q.open();
        if (!q.eof()) {
            ctx.carteira = leCarteira(q);
            achou = true;
        }
        Query l(conexao, QStringLiteral(
                             "select ID_CARTEIRA, ID_CONTA from TB_BANCO_CTA_CART where ID_CTA_CART = :ID"));
        l.param(QStringLiteral("ID")).setInteger(tag);
        l.open();
        if (!l.eof()) {
            ctx.idCarteira = l.field(QStringLiteral("ID_CARTEIRA")).asInteger();
            // An account given by the caller wins over the linked one. It is also the one
            // GravaCarteira later writes to the link row.
            if (idConta <= 0)
                idConta = l.field(QStringLiteral("ID_CONTA")).asInteger();
        }
        if (!achou)
            throw std::runtime_error("A carteira de cobrança não foi encontrada.");
    } else {
        ctx.idCarteira = catalogoNovo;
    }

    // Both paths meet here, so an existing wallet also needs its catalogue entry. The name read is
    // used further down to list the permitted types.
    Query cat(conexao, QStringLiteral("select CARTEIRA from TB_BANCO_CART_SIS where ID_CARTEIRA = :ID"));
    cat.param(QStringLiteral("ID")).setInteger(ctx.idCarteira);
    cat.open();
    if (cat.eof())
        throw std::runtime_error("A carteira do banco não foi encontrada no cadastro de carteiras.");
    ctx.nomeCarteira = texto(cat, "CARTEIRA");
    // Must come before the defaults and the type list, which both depend on the bank code it sets.
    leConta(conexao, idConta, ctx);

    if (achou) {
        ctx.nova = false;
        // Copies of the two counters as they were read, kept outside ctx.carteira so that editing
        // the wallet does not alter them.
        ctx.faixaAtuCarregada = ctx.carteira.faixaAtu;
        ctx.numRemessaCarregada = ctx.carteira.numRemessa;
    } else {
        ctx.nova = true;
        // The defaults replace the whole struct, so the key has to be assigned after this line or
        // it would be overwritten.
        ctx.carteira = CarteiraPadrao(ctx.codBanco, impressora);
        ctx.carteira.idCtaCart = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_BANCO_CTA_CART_ID"));
    }
    // A bank that forces its kind overrides even the stored value. A bank code absent from the
    // table gives a null pointer, and the wallet keeps what it has.
    if (const bankfiles::TBanco *banco = bankfiles::Banco(ctx.codBanco);
        banco && banco->Carteira.EspecieForcada)
        ctx.carteira.especie = QString::fromUtf16(banco->Carteira.EspeciePadrao);
    const QStringList tipos = ListaTiposCarteira(ctx.nomeCarteira, ctx.codBanco);
    // A type outside the bank's list is replaced by the first of the list: with 1 and 2 permitted,
    // a stored 3 becomes 1. An empty list restricts nothing. The change is only in memory until
    // the wallet is saved.
    if (!tipos.isEmpty() && !tipos.contains(ctx.carteira.tipoCart))
        ctx.carteira.tipoCart = tipos.first();
    return ctx;
}

// Writes the link and the settings of one wallet, new or existing. Empty mandatory fields only add
// a text to avisos, when the caller passed a list, and do not hold back the save.
bool GravaCarteira(platform::db::Connection &conexao, const TContextoCarteira &ctx, QStringList *avisos,
                   QString *erro)
{
    const TCarteiraBoleto &c = ctx.carteira;
    if (avisos) {
        for (const auto &[coluna, valor] : {std::pair{"ESPECIE", c.especie}, std::pair{"ACEITE", c.aceite},
                                            std::pair{"LOCAL_PGTO", c.localPgto}})
            if (valor.trimmed().isEmpty())
                *avisos << QStringLiteral("Campo obrigatório não informado (%1)").arg(QLatin1String(coluna));
    }
    return EmTransacao(conexao, erro, [&](Transaction &t) {
        // Matching on ID_CTA_CART makes the statement update an existing row or insert a new one,
        // so ctx.nova need not be consulted. Both statements receive the same transaction, which
        // ties the link and the settings to one outcome.
        Query link(
            conexao,
            QStringLiteral("update or insert into TB_BANCO_CTA_CART (ID_CARTEIRA, ID_CONTA, ID_CTA_CART) "
                           "values (:ID_CARTEIRA, :ID_CONTA, :ID_CTA_CART) matching (ID_CTA_CART)"),
            &t);
        link.param(QStringLiteral("ID_CARTEIRA")).setInteger(ctx.idCarteira);
        link.param(QStringLiteral("ID_CONTA")).setInteger(ctx.idConta);
        link.param(QStringLiteral("ID_CTA_CART")).setInteger(c.idCtaCart);
        link.execute();

        Query q(
            conexao,
            QStringLiteral(
                "update or insert into TB_BANCO_CARTEIRA (ID_CTA_CART, TIPO_CART, COD_CEDENTE, CONVENIO, "
                "ESPECIE, ACEITE, LOCAL_PGTO, FAIXA_INI, FAIXA_FIM, FAIXA_ATU, LINHAINST1, LINHAINST2, "
                "LINHAINST3, LINHAINST4, LINHAINST5, FORM_PAPEL, IMPRESSORA, COD_TRANSMISSAO, ID_PORTADOR, "
                "TEXTO_BANCO, POSTO_BENEFICIARIO, MULTA, JUROS, PROTESTO_DIAS, NUM_REMESSA, JUROS_TIPO, "
                "BAIXA_DEVOLUCAO, TIPO_COBRANCA, COD_OCORRENCIA, COD_PROTESTO, CNAB, JURO_MULTA_APOS_VCTO, "
                "ATIVO, MSG_DOC, NEGATIVAR_DIAS, CLIENT_ID, CLIENT_SECRET, DEVELOPER_KEY, TIPO_GERACAO, "
                "BOLETO_HIBRIDO) values (:ID_CTA_CART, :TIPO_CART, :COD_CEDENTE, :CONVENIO, :ESPECIE, "
                ":ACEITE, :LOCAL_PGTO, :FAIXA_INI, :FAIXA_FIM, :FAIXA_ATU, :LINHAINST1, :LINHAINST2, "
                ":LINHAINST3, :LINHAINST4, :LINHAINST5, :FORM_PAPEL, :IMPRESSORA, :COD_TRANSMISSAO, "
                ":ID_PORTADOR, :TEXTO_BANCO, :POSTO_BENEFICIARIO, :MULTA, :JUROS, :PROTESTO_DIAS, "
                ":NUM_REMESSA, :JUROS_TIPO, :BAIXA_DEVOLUCAO, :TIPO_COBRANCA, :COD_OCORRENCIA, "
                ":COD_PROTESTO, :CNAB, :JURO_MULTA_APOS_VCTO, :ATIVO, :MSG_DOC, :NEGATIVAR_DIAS, :CLIENT_ID, "
                ":CLIENT_SECRET, :DEVELOPER_KEY, :TIPO_GERACAO, :BOLETO_HIBRIDO) matching (ID_CTA_CART)"),
            &t);
        q.param(QStringLiteral("ID_CTA_CART")).setInteger(c.idCtaCart);
        ligaTexto(q, "TIPO_CART", c.tipoCart);
        ligaTexto(q, "COD_CEDENTE", c.codCedente.trimmed());
        ligaTexto(q, "CONVENIO", c.convenio.trimmed());
        // These three fields are sent as text even when empty, unlike those that pass through
        // ligaTexto and become NULL. The kind is cut to three characters, so ABCD is stored as
        // ABC.
        q.param(QStringLiteral("ESPECIE")).setString(c.especie.left(3));
        q.param(QStringLiteral("ACEITE")).setString(c.aceite);
        q.param(QStringLiteral("LOCAL_PGTO")).setString(c.localPgto);
        liga(q, "FAIXA_INI", c.faixaIni);
        liga(q, "FAIXA_FIM", c.faixaFim);
        liga(q, "FAIXA_ATU", c.faixaAtu);
        for (int i = 0; i < 5; ++i) {
            const QByteArray nome = QByteArray("LINHAINST") + QByteArray::number(i + 1);
            ligaTexto(q, nome.constData(), c.linhaInst[i]);
        }
        // A constant: the value loaded into formPapel is not written back.
        q.param(QStringLiteral("FORM_PAPEL")).setString(QStringLiteral("A"));
        liga(q, "IMPRESSORA", c.impressora);
        ligaTexto(q, "COD_TRANSMISSAO", c.codTransmissao);
        liga(q, "ID_PORTADOR", c.idPortador);
        // Same rule as ligaTexto, written out because this column takes its text as a blob.
        if (c.textoBanco.isEmpty())
            q.param(QStringLiteral("TEXTO_BANCO")).setNull();
        else
            q.param(QStringLiteral("TEXTO_BANCO")).setTextBlob(c.textoBanco);
        ligaTexto(q, "POSTO_BENEFICIARIO", c.postoBeneficiario);
        liga(q, "MULTA", c.multa);
        liga(q, "JUROS", c.juros);
        liga(q, "PROTESTO_DIAS", c.protestoDias);
        liga(q, "NUM_REMESSA", c.numRemessa);
        ligaTexto(q, "JUROS_TIPO", c.jurosTipo);
        ligaTexto(q, "BAIXA_DEVOLUCAO", c.baixaDevolucao);
        ligaTexto(q, "TIPO_COBRANCA", c.tipoCobranca);
        ligaTexto(q, "COD_OCORRENCIA", c.codOcorrencia);
        ligaTexto(q, "COD_PROTESTO", c.codProtesto);
        ligaTexto(q, "CNAB", c.cnab);
        liga(q, "JURO_MULTA_APOS_VCTO", c.juroMultaAposVcto);
        // Any value other than 0 is stored as 1, so the column ends up with just these two values.
        q.param(QStringLiteral("ATIVO")).setInteger(c.ativo == 0 ? 0 : 1);
        ligaTexto(q, "MSG_DOC", c.msgDoc);
        liga(q, "NEGATIVAR_DIAS", c.negativarDias);
        ligaTexto(q, "CLIENT_ID", c.clientId.trimmed());
        // Trimming comes first, since stray blanks could not be cut from the text once it is in
        // its stored form.
        ligaTexto(q, "CLIENT_SECRET", shared::ProtegeSegredo(c.clientSecret.trimmed()));
        ligaTexto(q, "DEVELOPER_KEY", shared::ProtegeSegredo(c.developerKey.trimmed()));
        q.param(QStringLiteral("TIPO_GERACAO")).setInteger(c.tipoGeracao == 1 ? 1 : 0);
        q.param(QStringLiteral("BOLETO_HIBRIDO"))
            .setString(c.boletoHibrido == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        q.execute();
    });
}

// Tells whether any boleto, single or grouped, refers to the wallet. RDB$DATABASE is Firebird's
// one-row system table, so the query returns one row if either exists holds and none otherwise,
// without counting boletos.
bool CarteiraTemBoletos(platform::db::Connection &conexao, int idCtaCart)
{
    Query q(conexao,
            QStringLiteral("select 1 from RDB$DATABASE where exists(select 1 from TB_CTAREC_BOLETO "
                           "where ID_CTA_CART = :ID) or exists(select 1 from TB_CTAREC_AGRUPA_BOLETO "
                           "where ID_CTA_CART = :ID2)"));
    // Two parameter names carry the same id, one for each subquery.
    q.param(QStringLiteral("ID")).setInteger(idCtaCart);
    q.param(QStringLiteral("ID2")).setInteger(idCtaCart);
    q.open();
    return !q.eof();
}

// Deletes the settings and then the link, the reverse of the order in which GravaCarteira writes
// them, in a single transaction. It does not look for boletos itself; that question belongs to
// CarteiraTemBoletos and has to be asked beforehand.
bool ExcluiCarteira(platform::db::Connection &conexao, int idCtaCart, int idConta, QString *erro)
{
    return EmTransacao(conexao, erro, [&](Transaction &t) {
        Query c(conexao, QStringLiteral("delete from TB_BANCO_CARTEIRA where ID_CTA_CART = :ID"), &t);
        c.param(QStringLiteral("ID")).setInteger(idCtaCart);
        c.execute();
        Query l(conexao,
                QStringLiteral("delete from TB_BANCO_CTA_CART where ID_CTA_CART = :ID and ID_CONTA = :CONTA"),
                &t);
        l.param(QStringLiteral("ID")).setInteger(idCtaCart);
        l.param(QStringLiteral("CONTA")).setInteger(idConta);
        l.execute();
    });
}

// Pairs of id and description, already in the order of the description. The fields are read by
// position, so the select list must keep the id first.
std::vector<std::pair<int, QString>> PortadoresCarteira(platform::db::Connection &conexao)
{
    std::vector<std::pair<int, QString>> lista;
    Query q(conexao,
            QStringLiteral("select ID_PORTADOR, DESCRICAO from TB_CONTA_PORTADOR order by DESCRICAO"));
    q.open();
    for (; !q.eof(); q.next())
        lista.emplace_back(q.field(0).asInteger(), q.field(1).asString());
    return lista;
}

// True only for the letter S, in either case and with blanks around it ignored; an empty or
// different value hides the option.
bool ExibeOpcaoBoletoHibrido(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("EXIBIR_OPCAO_BOLETO_HIBRIDO")).trimmed().toUpper() ==
           QLatin1String("S");
}

} // namespace tavil::backoffice
