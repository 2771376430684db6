/*
 * Finds products, or clients when the standard search has type 'C', from a typed text and leaves
 * the rows in a client dataset fed by a provider. The text is sorted into a code, a number or a
 * description; descriptions are read in order, a packet at a time, unless a code or reference also
 * matched. A statement and its Parametros are built together and must be opened together, which
 * Abre does. The open dataset is the state the methods share: those that accept or choose a row
 * judge what the last search left there, so a search has to come first.
 */
#include "backoffice/registrations/products/product_search.h"

#include "backoffice/registrations/products/product_search_statements.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

using namespace pesquisa_produtos;

namespace {

using platform::dataset::ClientDataSet;

// True when one of the selects of identifiers finds a row (the keyed alternatives of a search).
bool AchaAlgum(platform::db::Connection &conexao, const QStringList &ramos, const Parametros &p)
{
    // Without branches the text would read "from () C", which is not valid SQL.
    if (ramos.isEmpty())
        return false;
    platform::db::Query q(
        conexao, QStringLiteral("select first 1 1 from (%1) C").arg(ramos.join(QStringLiteral(" union "))));
    // `p` must be the set the branches were built with, since their text refers to the values
    // registered in it.
    p.aplica(q);
    q.open();
    return !q.eof();
}

// For a "Contendo" text whose words are all letters and digits: the words that some grid level's
// description contains (case and accents ignored); nothing for any other text.
std::optional<QSet<QString>> PalavrasNosNiveis(platform::db::Connection &conexao, const QString &texto)
{
    const QStringList palavras = PalavrasPesquisa(texto);
    // One word with a sign, such as "1/2", gives nothing for the whole text, before a query is
    // run. That differs from an empty set, which says the words were looked up and no level
    // contains them.
    for (const QString &w : palavras)
        for (QChar c : w)
            if (!c.isLetterOrNumber())
                return std::nullopt;
    QSet<QString> nosNiveis;
    // RDB$DATABASE holds exactly one row, so the select returns one row when either level table
    // has the word and none otherwise. The cast gives the parameter a length of its own instead of
    // one taken from the column.
    platform::db::Query q(
        conexao,
        QStringLiteral("select first 1 1 from RDB$DATABASE where exists (select 1 from "
                       "TB_EST_PROD_NIVEL1 where DESCRICAO COLLATE UNICODE_CI_AI CONTAINING "
                       "CAST(:W AS VARCHAR(200))) or exists (select 1 from TB_EST_PROD_NIVEL2 "
                       "where DESCRICAO COLLATE UNICODE_CI_AI CONTAINING CAST(:W AS VARCHAR(200)))"));
    for (const QString &w : palavras) {
        // The same query serves each word in turn; the cursor of the word before has to be closed
        // before a new value is bound.
        q.close();
        q.param(QStringLiteral("W")).setString(w);
        q.open();
        if (!q.eof())
            nosNiveis.insert(w);
    }
    return nosNiveis;
}

QString Maiusculo(const QString &s)
{
    // Typed and stored texts both pass through here before they are compared, so case and outer
    // spaces do not matter.
    return s.trimmed().toUpper();
}

QString ValorTexto(const ClientDataSet &cds, const QString &campo)
{
    // A column the current select does not have reads as an empty text instead of raising an
    // error.
    auto *f = cds.findField(campo);
    return f ? f->asString() : QString();
}

void Abre(platform::dataset::Provider &dsp, ClientDataSet &cds, const QString &sql, const Parametros &p,
          int pacote)
{
    // The provider's query is about to get another text and other parameters, so the dataset that
    // reads from it is closed first.
    if (cds.active())
        cds.close();
    dsp.query().setSql(sql);
    p.aplica(dsp.query());
    // Cleared so that the dataset carries no command of its own beside the SQL just set on the
    // provider.
    cds.setCommandText(QString());
    cds.setPacketRecords(pacote);
    cds.open();
}

} // namespace

std::optional<TModoPesquisa> ModoPesquisaFuncionario(platform::db::Connection &conexao, int idModulo,
                                                     int idFuncionario)
{
    // The shared routine takes the employee before the module, the reverse of this function. The
    // stored number is cast straight to the enum, so the numbering of TModoPesquisa has to stay in
    // step with the stored modes.
    const auto modo = shared::TipoPesquisaModuloFuncionario(conexao, idFuncionario, idModulo);
    return modo ? std::optional(static_cast<TModoPesquisa>(*modo)) : std::nullopt;
}

QStringList PalavrasPesquisa(const QString &texto)
{
    // Repeated spaces give no empty words: "CANETA  AZUL" yields "CANETA" and "AZUL", and an empty
    // text yields an empty list.
    return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// --- TPesquisaPadrao

TPesquisaPadrao::TPesquisaPadrao(platform::db::Connection &conexao, QChar tipo)
    : ctipo_estoque(tipo), m_conexao(conexao), m_dsp(conexao)
{
    m_cds.objectName = QStringLiteral("cdsEstoque");
    // The dataset keeps the address of the provider member, so both belong to this one object.
    m_cds.setProvider(&m_dsp);
}

TPesquisaPadrao::~TPesquisaPadrao()
{
    // Closed here, while the provider is still alive, whatever the order in which the members are
    // destroyed.
    if (m_cds.active())
        m_cds.close();
}

QString TPesquisaPadrao::ultimaSql() const
{
    // This is the text last set by Abre; the small probes of AchaAlgum and PalavrasNosNiveis use
    // queries of their own and do not show here.
    return m_dsp.query().sql();
}

void TPesquisaPadrao::montaProdutos(const QString &texto, TModoPesquisa modo)
{
    // The identifiers the text may name, each alternative through an index; the description with levels
    // is matched inside its own alternatives.
    const auto chave = Chave(texto);
    // A function and not a ready list, because each call registers its values in the Parametros it
    // is given: the probe and the final statement each need the branches built on their own set.
    auto ramosChave = [&](Parametros &p) {
        QStringList ramos;
        if (chave)
            ramos << QStringLiteral("select ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR where ID_ESTOQUE = %1")
                         .arg(p.inteiro(*chave));
        // A text longer than the column cannot equal a bar code, so the branch is left out. A text
        // of 25 characters is tried as a reference (up to 30) but not as a bar code; one of 35 as
        // neither.
        if (texto.size() <= 20)
            ramos << QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where COD_BARRA = %1")
                         .arg(p.texto(texto, 20));
        // Both sides are in upper case, so "ab-10" finds a reference stored as "Ab-10".
        if (texto.size() <= 30)
            ramos << QStringLiteral(
                         "select ID_IDENTIFICADOR from TB_EST_PRODUTO where UPPER(REFERENCIA) = %1")
                         .arg(p.texto(texto.toUpper(), 30));
        if (chave)
            ramos << QStringLiteral(
                         "select ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = %1")
                         .arg(p.inteiro(*chave));
        return ramos;
    };

    // PRC_VENDA is the price to charge, the first that is not null among promotional, wholesale
    // and sale price, while PRC_VAREJO keeps the plain sale price. With a sale price of 10,00, a
    // wholesale price of 9,00 and no promotion it gives 9,00; a promotional price of 8,50 would
    // win over both. A stored zero is not null and is taken.
    const QString colunas =
        QStringLiteral(
            "coalesce(%2, TBE.PRC_ATACADO, TBE.PRC_VENDA) as PRC_VENDA, %2 as PRC_PROMOCIONAL, "
            "TBE.PRC_ATACADO, TBE.PRC_VENDA as PRC_VAREJO, "
            "CAST(%1 AS VARCHAR(130)) as DESC_COM_NIVEL, "
            "TBE.ID_ESTOQUE, TBE.CST_PIS, TBE.CST_COFINS, TBE.PRC_CUSTO, TBE.ID_TIPOITEM, TBE.PIS, "
            "TBE.COFINS, "
            "TBE.GRADE_SERIE, TBE.ID_CTI, TBE.ID_CTI_CFE, TBE.DESCRICAO, TBE.UNI_MEDIDA, TBE.MARGEM_LB, "
            "TBE.POR_COMISSAO, TBE.CFOP, TBE.CFOP_NF, TBE.OBSERVACAO, EID.ID_IDENTIFICADOR, "
            "TEP.COD_BARRA, TEP.COD_NCM, TEP.QTD_ATUAL, TEP.MVA, TEP.IPI, TEP.VLR_IPI, TEP.CST_IPI, "
            "TEP.CSOSN, "
            "TEP.CST, TEP.QTD_RESERV, TEP.PRC_MEDIO, TEP.DESC_CMPL, TEP.EXTIPI, TEP.FCI, TEP.CENQ, "
            "ESS.ISS_ALIQ, ESS.COD_NBS, TBE.QTD_ATACADO, TEP.CONTROLA_LOTE_VENDA, TEP.BAIXA_LOTE_NFV, "
            "TEP.CST_CFE, TEP.CSOSN_CFE, TEP.REFERENCIA, TBE.ALIQINTERNA, TBE.STATUS, TBE.INFCOMPLEMENTAR, "
            "TBE.ID_MOTIVO_DESO, TEP.QTD_MINIM, TBE.CONTROLEESP, ESS.REFERENCIA as REFERENCIA_SERV, "
            "TBE.TP_PRC_ATACADO, TBE.ID_CTAPLA, TEP.CONTROLA_LOCAIS, TEP.COD_BENEF, TEP.COD_BENEF_CFE, "
            "TBE.COD_BENEF_CFOP ")
            .arg(kDescComNivel, kPrecoPromocional);
    // A grid status that is null or empty counts as active, so only another explicit status hides
    // the row.
    const QStringList condicoes{QStringLiteral("TBE.STATUS = 'A'"),
                                QStringLiteral("coalesce(nullif(TEP.STATUS, ''), 'A') = 'A'")};
    // When no code names a product, the descriptions are read in order, a packet at a time.
    Parametros chaves;
    // The probe does not look at the status conditions: the code of an inactive product also leads
    // to the union further down, where the description branches still find the active ones.
    if (!AchaAlgum(m_conexao, ramosChave(chaves), chaves)) {
        Parametros p;
        // :DG is the one description whose rows are being read; "is not distinct from" also
        // matches a null description, which "=" would drop. The words in the grid levels are
        // looked up only for "Contendo", the mode that matches word by word.
        const auto d = RamosDescricaoProduto(
            modo, texto, p, QStringLiteral("TBE.DESC_PESQUISA is not distinct from :DG"),
            modo == TModoPesquisa::Contendo ? PalavrasNosNiveis(m_conexao, texto) : std::nullopt);
        const QString sql = BlocoPorDescricao(
            colunas, ColunasCalculadas(), p, QStringLiteral("TBE.STATUS = 'A' and ") + d.fonte,
            modo != TModoPesquisa::Contendo, d.ramos, condicoes, d.fonteNaCopia);
        Abre(m_dsp, m_cds, sql, p, registrosPorPacote);
        return;
    }
    Parametros p;
    QStringList ramos = ramosChave(p);
    // "union" removes repeated identifiers, so a product found both by its code and by its
    // description is listed once.
    ramos << RamosDescricaoProduto(modo, texto, p).ramos;
    Abre(m_dsp, m_cds, SobreCandidatos(colunas, ramos.join(QStringLiteral(" union ")), condicoes, true), p,
         registrosPorPacote);
}

void TPesquisaPadrao::montaClientes(const QString &texto, QString *textoAjustado)
{
    Parametros p;
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    // Only the digits decide which kind of number was typed; the text as typed is kept for the
    // length tests and for the name.
    QString digitos = texto;
    digitos.remove(naoDigito);
    const int n = int(digitos.size());
    QString cond;
    // Up to eight digits in a short text without spaces are a client code. "12-3" is read as
    // client 123, and `textoAjustado` hands "123" back.
    if (n >= 1 && n <= 8 && texto.size() < 9 && !texto.contains(QLatin1Char(' '))) {
        cond = QStringLiteral("VCL.ID_CLIENTE = %1").arg(p.inteiro(digitos.toLongLong()));
        if (textoAjustado)
            *textoAjustado = digitos;
    } else if ((n == 9 || n == 10) && (texto.size() == 9 || texto.size() == 10)) {
        // The phone columns are compared with the display form, so the digits are formatted before
        // they are bound. The typed length of 9 or 10 leaves room for at most one other character,
        // beside nine digits.
        const QString fone = shared::FormataTelefoneExibicao(digitos);
        // The parentheses are needed because the condition is joined to the status test with
        // "and"; without them the second and third phone would also bring inactive clients. The
        // same text is registered once for each placeholder.
        cond = QStringLiteral("(VCL.FONE_COMER = %1 or VCL.FONE_FAX = %2 or VCL.FONE_CELUL = %3)")
                   .arg(p.texto(fone, 20), p.texto(fone, 20), p.texto(fone, 20));
    } else if (n == 14) {
        // Fourteen digits make a CNPJ and eleven a CPF. Both are formatted again from the digits,
        // so typing them with or without punctuation gives the same search. An eleven-digit phone
        // number is therefore looked up as a CPF.
        cond = QStringLiteral("VCL.CNPJ = %1").arg(p.texto(shared::FormataCnpjCpf(digitos), 20));
    } else if (n == 11) {
        cond = QStringLiteral("VCL.CPF = %1").arg(p.texto(shared::FormataCnpjCpf(digitos), 20));
    } else {
        cond = CondicaoTexto(QStringLiteral("VCL.NOME"), modo, texto, p);
    }
    // In SQL a null joined to a text gives null, so coalesce(END_TIPO || ' ', '') drops the type
    // together with its space. Type "RUA", street "DAS FLORES", number "10" and no complement give
    // "RUA DAS FLORES, 10"; without the number the comma goes too. The area code is put before the
    // phone in the same way.
    const QString sql = QStringLiteral("select VCL.*, "
                                       "case when coalesce(trim(VCL.END_NUMERO), '') <> '' then "
                                       "trim(coalesce(VCL.END_TIPO || ' ', '') || coalesce(VCL.END_LOGRAD, "
                                       "'') || ', ' || VCL.END_NUMERO || ' ' || "
                                       "coalesce(VCL.END_COMPLE, '')) "
                                       "else trim(coalesce(VCL.END_TIPO || ' ', '') || "
                                       "coalesce(VCL.END_LOGRAD, '') || ' ' || coalesce(VCL.END_COMPLE, '')) "
                                       "end as END_LOGRAD_COMPLETO, "
                                       "case when coalesce(trim(VCL.DDD_COMER), '') <> '' then "
                                       "trim(VCL.DDD_COMER) || ' ' || coalesce(VCL.FONE_COMER, '') "
                                       "else VCL.FONE_COMER end as FONE_COMER_COMPLETO "
                                       "from V_CLIENTES VCL where VCL.STATUS = 'A' and %1")
                            .arg(cond);
    Abre(m_dsp, m_cds, sql, p, registrosPorPacote);
}

bool TPesquisaPadrao::pesquisa(const QString &textoDigitado, QString *erro, QString *textoAjustado)
{
    const QString texto = textoDigitado.trimmed();
    // Filled before anything can fail, so the caller has the trimmed text even when the search
    // ends in an error.
    if (textoAjustado)
        *textoAjustado = texto;
    // An empty text counts as success and leaves the rows of the previous search in place.
    if (texto.isEmpty())
        return true;
    try {
        if (ctipo_estoque == QLatin1Char('C'))
            montaClientes(texto, textoAjustado);
        else
            montaProdutos(texto, modo);
    } catch (const std::exception &e) {
        // Errors of building or opening the statement stop here: the caller sees false and, if it
        // gave `erro`, the message to show.
        if (erro)
            *erro = QStringLiteral("Erro ao buscar.\r") + QString::fromUtf8(e.what()) + QStringLiteral("\r") +
                    QStringLiteral("Verifique os parâmetros de busca.");
        return false;
    }
    return true;
}

bool TPesquisaPadrao::identificaAtual(const QString &textoDigitado) const
{
    if (!m_cds.active() || m_cds.isEmpty())
        return false;
    const QString texto = Maiusculo(textoDigitado);
    if (ctipo_estoque == QLatin1Char('C')) {
        if (texto == Maiusculo(ValorTexto(m_cds, QStringLiteral("NOME"))) ||
            texto == ValorTexto(m_cds, QStringLiteral("ID_CLIENTE")) ||
            texto == ValorTexto(m_cds, QStringLiteral("FONE_COMER")) ||
            texto == ValorTexto(m_cds, QStringLiteral("FONE_FAX")))
            return true;
        // The documents are compared in formatted form. The tests for empty values keep a client
        // without a CPF or CNPJ from matching through the missing number.
        const QString doc = shared::FormataCnpjCpf(texto);
        const QString cpf = ValorTexto(m_cds, QStringLiteral("CPF")).trimmed();
        const QString cnpj = ValorTexto(m_cds, QStringLiteral("CNPJ")).trimmed();
        return !doc.isEmpty() && ((!cpf.isEmpty() && doc == cpf) || (!cnpj.isEmpty() && doc == cnpj));
    }
    // The reference is not among these tests, so a product found only by its reference is not
    // taken as identified.
    if (texto == Maiusculo(ValorTexto(m_cds, QStringLiteral("DESC_COM_NIVEL"))) ||
        texto == ValorTexto(m_cds, QStringLiteral("ID_ESTOQUE")) ||
        texto == ValorTexto(m_cds, QStringLiteral("COD_BARRA")).trimmed())
        return true;
    // A match on the identifier alone counts only when the row has a price. If "57" is just the
    // identifier of a row whose PRC_VENDA is zero the answer is false, while a match on stock code
    // or bar code does not look at the price.
    return texto == ValorTexto(m_cds, QStringLiteral("ID_IDENTIFICADOR")) &&
           !m_cds.fieldByName(QStringLiteral("PRC_VENDA")).asCurrency().isZero();
}

bool TPesquisaPadrao::escolhaAutomatica(const QString &texto)
{
    // recordCount counts the rows fetched so far, so a count of 1 proves a single result only when
    // no more can be fetched. Leaving here does not change `bselecionado`.
    if (!m_cds.active() || m_cds.canFetchMore() || m_cds.recordCount() != 1)
        return false;
    m_cds.first();
    bselecionado = identificaAtual(texto);
    return bselecionado;
}

QString TPesquisaPadrao::textoAtual() const
{
    if (!m_cds.active() || m_cds.isEmpty())
        return QString();
    // Given in the form Maiusculo gives the typed text, so that confereSaida can compare the two
    // directly.
    return Maiusculo(ValorTexto(m_cds, ctipo_estoque == QLatin1Char('C') ? QStringLiteral("NOME")
                                                                         : QStringLiteral("DESC_COM_NIVEL")));
}

bool TPesquisaPadrao::confereSaida(const QString &textoDigitado)
{
    const QString texto = Maiusculo(textoDigitado);
    if (texto.isEmpty())
        return false;
    if (m_cds.active() && !m_cds.isEmpty()) {
        const QString atual = textoAtual();
        // Part of the name is enough only after a row was chosen: with "CANETA AZUL" current,
        // "AZUL" passes if `bselecionado` is set and otherwise goes on to the query below.
        if (atual == texto || (bselecionado && atual.contains(texto)))
            return true;
    }
    // One keyed query: the product whose whole description with levels, stock code, bar code, reference
    // or identifier is the text.
    const int pacote = registrosPorPacote;
    // Only the first row is used, so a packet of two is enough. The member is changed because
    // montaProdutos reads it, and it has to be restored on the failing path as well, or later
    // searches would keep fetching two rows at a time.
    registrosPorPacote = 2;
    try {
        montaProdutos(texto, TModoPesquisa::CampoInteiro);
    } catch (const std::exception &) {
        registrosPorPacote = pacote;
        return false;
    }
    registrosPorPacote = pacote;
    if (m_cds.isEmpty())
        return false;
    // The first row in the order of the search is taken, even if a second one came.
    m_cds.first();
    bselecionado = true;
    return true;
}

// --- TPesqProdutoConsulta

TPesqProdutoConsulta::TPesqProdutoConsulta(platform::db::Connection &conexao)
    : m_conexao(conexao), m_dsp(conexao)
{
    m_cds.objectName = QStringLiteral("qryConsulta");
    m_cds.setProvider(&m_dsp);
}

TPesqProdutoConsulta::~TPesqProdutoConsulta()
{
    if (m_cds.active())
        m_cds.close();
}

QString TPesqProdutoConsulta::ultimaSql() const
{
    return m_dsp.query().sql();
}

QString TPesqProdutoConsulta::RecusaTecla(QChar tecla)
{
    // An empty answer means the key is accepted; otherwise the text is the message to show.
    if (tecla == QLatin1Char('"') || tecla == QLatin1Char('\''))
        return QStringLiteral("Não é permitido digitar aspas.");
    return QString();
}

void TPesqProdutoConsulta::pesquisa(const QString &textoDigitado)
{
    // The 0 means that no exact identifier is asked for. Nothing is caught here, so database
    // errors and a bad Tipos_Item reach the caller as exceptions.
    executa(textoDigitado, 0);
}

void TPesqProdutoConsulta::executa(const QString &textoDigitado, int idExato)
{
    // A positive `idExato` wins over the typed text, which is then ignored.
    const QString texto = idExato > 0 ? QString() : textoDigitado.trimmed();
    Parametros p;
    QStringList cond;
    if (Apenas_Status_Ativo)
        cond << QStringLiteral("TBE.STATUS = 'A' and coalesce(nullif(TEP.STATUS, ''), 'A') = 'A'");
    if (Apenas_Tipo_Nenhum)
        cond << QStringLiteral("TBE.GRADE_SERIE = 'N'");
    if (!Tipos_Item.trimmed().isEmpty()) {
        QStringList tipos;
        // Each entry is converted to a number and written back from it, so only numbers get into
        // the list: "0, 4,9" gives "in (0,4,9)", and "4,x" throws before any query is run.
        for (const QString &t : Tipos_Item.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = t.trimmed().toInt(&ok);
            if (!ok)
                throw std::invalid_argument("Tipos_Item must list item-type numbers");
            tipos << QString::number(n);
        }
        cond << QStringLiteral("TBE.ID_TIPOITEM in (%1)").arg(tipos.join(QLatin1Char(',')));
    }
    // The extra condition goes in as SQL text and can use the aliases of the select. The
    // parentheses keep an "or" inside it from undoing the other conditions.
    if (!SQLExtra.trimmed().isEmpty())
        cond << QLatin1Char('(') + SQLExtra + QLatin1Char(')');

    bool ordena = true;
    QString candidatos = QStringLiteral("select ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR");
    // The descriptions read in order, a packet at a time (nothing to sort first): the source of the stock
    // rows and the candidates of one description.
    std::optional<RamosDescricao> porDescricao;
    Parametros pd;
    // Digits are sorted by length: "123456" is an identifier, "1234567" and up to 18 digits a bar
    // code, and longer ones are treated as a description. The branch for an empty text is reached
    // only because SoDigitos refuses one.
    if (idExato > 0 || (SoDigitos(texto) && texto.size() <= 6)) {
        candidatos += QStringLiteral(" where ID_IDENTIFICADOR = %1")
                          .arg(p.inteiro(idExato > 0 ? idExato : texto.toLongLong()));
        ordena = false;
    } else if (texto.isEmpty()) {
        // An empty text lists the products of all descriptions, hence a source condition that is
        // always true; the filters in `cond` still apply.
        porDescricao = RamosDescricao{
            {QStringLiteral(
                "select EID.ID_IDENTIFICADOR from TB_ESTOQUE TBE join TB_EST_IDENTIFICADOR EID on "
                "EID.ID_ESTOQUE = TBE.ID_ESTOQUE where TBE.DESC_PESQUISA is not distinct from :DG")},
            QStringLiteral("1 = 1")};
    } else if (SoDigitos(texto) && texto.size() >= 7 && texto.size() <= 18) {
        // A number of this length is looked up only as a bar code: when none matches the result is
        // empty and the descriptions are not tried.
        candidatos = QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where COD_BARRA = %1")
                         .arg(p.texto(texto, 20));
        ordena = false;
    } else {
        const TModoPesquisa modo =
            TipoBusca_Descr == TTipoBusca_Descr::bdescr_Comecando ? TModoPesquisa::ComecandoCom
            : TipoBusca_Descr == TTipoBusca_Descr::bdescr_Inteiro ? TModoPesquisa::CampoInteiro
                                                                  : TModoPesquisa::Contendo;
        // The reference as typed (case kept).
        auto ramoReferencia = [&](Parametros &pr) {
            QString ref;
            // All the words must occur in the reference, in any order: "AB 10" finds "10-AB". The
            // other two modes compare the text as a whole or as a beginning.
            if (modo == TModoPesquisa::Contendo) {
                QStringList partes;
                for (const QString &w : PalavrasPesquisa(texto))
                    partes << QStringLiteral("position(%1 in coalesce(REFERENCIA, '')) > 0")
                                  .arg(pr.texto(w, 30));
                ref = partes.join(QStringLiteral(" and "));
            } else if (modo == TModoPesquisa::CampoInteiro) {
                ref = QStringLiteral("REFERENCIA = %1").arg(pr.texto(texto, 30));
            } else {
                ref = QStringLiteral("REFERENCIA STARTING WITH %1").arg(pr.texto(texto, 30));
            }
            return QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where ") + ref;
        };
        Parametros pr;
        // With the option off no probe is run. When it is on and some reference matches, the union
        // below is used; otherwise the descriptions alone are read in packets. `pr` serves the
        // probe only, so the reference branch is built again on `p` for the final statement.
        if (!Pesq_Referencia_Junto_Descricao || !AchaAlgum(m_conexao, {ramoReferencia(pr)}, pr)) {
            porDescricao = RamosDescricaoProduto(
                modo, texto, pd, QStringLiteral("TBE.DESC_PESQUISA is not distinct from :DG"),
                modo == TModoPesquisa::Contendo ? PalavrasNosNiveis(m_conexao, texto) : std::nullopt);
        } else {
            QStringList ramos = RamosDescricaoProduto(modo, texto, p).ramos;
            ramos << ramoReferencia(p);
            candidatos = ramos.join(QStringLiteral(" union "));
        }
    }
    // Both columns exist in either case, so the readers of the dataset find the same fields; the
    // zeros spare the two counts on each row.
    const QString contagens = restauranteNovo
                                  ? QStringLiteral("(select count(*) from TB_EST_TAMANHO T where "
                                                   "T.ID_ESTOQUE = TBE.ID_ESTOQUE) as QTD_TAMANHOS, "
                                                   "(select count(*) from TB_EST_FICHATECNICA F where "
                                                   "F.ID_ESTOQUE = TBE.ID_ESTOQUE) as qtd_ficha ")
                                  : QStringLiteral("0 as QTD_TAMANHOS, 0 as qtd_ficha ");
    const QString colunas =
        QStringLiteral(
            "CAST(%1 AS VARCHAR(130)) as DESC_COM_NIVEL, EID.ID_IDENTIFICADOR, TBE.ID_ESTOQUE, "
            "TEP.COD_BARRA, TBE.DESCRICAO as PROD_SERV, coalesce(TEP.REFERENCIA, ESS.REFERENCIA) as "
            "REFERENCIA, TBE.STATUS, TEP.STATUS as STATUS_GRADE, TBE.GRADE_SERIE, TBE.ID_TIPOITEM, "
            "TBE.PRC_VENDA, TBE.PRC_CUSTO, TEP.QTD_ATUAL, TBE.UNI_MEDIDA, UM.VENDA_FRACIONADA, TEP.PESO, "
            "TBE.ID_CATEGORIA, %2")
            .arg(kDescComNivel, contagens);
    if (porDescricao) {
        const bool contendo = TipoBusca_Descr == TTipoBusca_Descr::bdescr_Contendo && !texto.isEmpty();
        QString fonte = porDescricao->fonte;
        // `cond` already asks for active products; repeating the test in the source keeps
        // descriptions that only inactive products have from being read at all.
        if (Apenas_Status_Ativo)
            fonte = QStringLiteral("TBE.STATUS = 'A' and ") + fonte;
        Abre(m_dsp, m_cds,
             BlocoPorDescricao(colunas, ColunasCalculadas(), pd, fonte, !contendo, porDescricao->ramos, cond,
                               porDescricao->fonteNaCopia),
             pd, registrosPorPacote);
        return;
    }
    // Here the values are in `p`, while the description route above has its own in `pd`; each
    // statement must be opened with the set it was built on.
    const QString sql = SobreCandidatos(colunas, candidatos, cond, ordena);
    Abre(m_dsp, m_cds, sql, p, registrosPorPacote);
}

bool TPesqProdutoConsulta::escolhe(const QString &textoDigitado) const
{
    // A single fetched row is the only result just when nothing more can be fetched.
    if (!m_cds.active() || m_cds.canFetchMore() || m_cds.recordCount() != 1)
        return false;
    const QString texto = textoDigitado.trimmed();
    // The stored value is trimmed and case is ignored, so "caneta azul" equals "CANETA AZUL".
    auto igualSemCaixa = [&](const QString &campo) {
        return texto.compare(ValorTexto(m_cds, campo).trimmed(), Qt::CaseInsensitive) == 0;
    };
    return igualSemCaixa(QStringLiteral("DESC_COM_NIVEL")) ||
           igualSemCaixa(QStringLiteral("ID_IDENTIFICADOR")) || igualSemCaixa(QStringLiteral("COD_BARRA")) ||
           (!ValorTexto(m_cds, QStringLiteral("REFERENCIA")).isEmpty() &&
            igualSemCaixa(QStringLiteral("REFERENCIA")));
}

bool TPesqProdutoConsulta::setItem(int idIdentificador)
{
    // No identifier can be below 1, so the call clears the choice: the dataset is closed and no
    // rows of an earlier search remain.
    if (idIdentificador < 1) {
        if (m_cds.active())
            m_cds.close();
        return false;
    }
    // The filters stay in force here, so an existing identifier may still give false, for instance
    // an inactive one while Apenas_Status_Ativo is set. escolhe then gets the number as text and
    // matches it with ID_IDENTIFICADOR.
    executa(QString(), idIdentificador);
    return escolhe(QString::number(idIdentificador));
}

} // namespace tavil::backoffice
