/*
 * Finds price tables in TB_EST_TAB_PRECO, keeps the one chosen for a document and manages the
 * parameters that switch the feature on. A search fills m_lista and puts m_linhaAtual on its first
 * row; SelecionaLinhaAtual or setTabelaPreco then turns a row into the selection, held in
 * m_selecao and m_texto. Tabela_Preco reads the current row, not the selected key, so row and
 * selection have to move together. Troca_Tabela_Preco and Tabela_Permitida can refuse a choice on
 * the way. The class-level part reads and writes five keys of TB_PARAMETRO and builds the shared
 * messages.
 */
#include "shared/routines/prices/price_table_picker.h"

#include <optional>

#include <QRegularExpression>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
namespace db = platform::db;

namespace {

// Drops everything but digits, so "A1" becomes "1". The caller has already checked that there is a
// digit, so the result is never empty there.
QString ApenasDigitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

void Informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

} // namespace

// Only builds the SQL and its parameters; CarregaListaTabelaPreco runs them. A filled text
// searches by key or by the start of the name, an empty one lists everything or, without bTodas,
// filters on key 0. bRegNulo counts only when there is no condition at all.
TConsultaTabelaPreco SQL_Buscar_Tabela_Preco(const QString &sTexto, int iID_Associada, bool bTodas,
                                             bool bRegNulo)
{
    TConsultaTabelaPreco c;
    QString condicao;
    // A name typed from the list may carry the inactive mark; the stored name does not.
    QString texto = sTexto;
    texto.replace(QStringLiteral(" (Inativa)"), QString(), Qt::CaseInsensitive);
    if (!texto.isEmpty()) {
        const bool temDigito = texto.contains(QRegularExpression(QStringLiteral("[0-9]")));
        // Up to three characters with a digit among them are taken as a key: "12" and "A12" both
        // look for key 12. "1000" is too long and is searched as the start of a name.
        if (texto.size() <= 3 && temDigito) {
            condicao = QStringLiteral("ID_TAB_PRECO = :CHAVE");
            c.parametros.insert(QStringLiteral("CHAVE"), ApenasDigitos(texto).toInt());
        } else {
            QString inicio = texto.toUpper();
            // The backslash has to be doubled first; done later, it would also double the ones
            // added for % and _. A typed "10%" becomes "10\%%", where only the last sign is a
            // wildcard.
            inicio.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            inicio.replace(QLatin1Char('%'), QStringLiteral("\\%"));
            inicio.replace(QLatin1Char('_'), QStringLiteral("\\_"));
            c.parametros.insert(QStringLiteral("INICIO"), inicio + QLatin1Char('%'));
            condicao = QStringLiteral("(UPPER(DESCRICAO) LIKE :INICIO ESCAPE '\\')");
        }
    } else if (!bTodas) {
        // Nothing typed and no full list wanted: the filter on key 0 keeps all the tables from
        // being loaded. Being a condition, it also leaves out the empty row.
        condicao = QStringLiteral("ID_TAB_PRECO = 0");
    }
    // The associated key lets through one table whatever its status, so a document can still show
    // a table that has since become inactive. It is bound in every case because the query always
    // names it.
    c.parametros.insert(QStringLiteral("ASSOCIADA"), iID_Associada);
    // The parentheses around the status test matter: without them the "and" added below would bind
    // only to the associated key, and every active table would come back. The outer select lets
    // the order by cover the empty row of the union too.
    QString sql = QStringLiteral("select * from (\r\n"
                                 "select ID_TAB_PRECO, STATUS, DESCRICAO AS DESCR_ORIG,\r\n"
                                 "OPERACAO, VL_OPERACAO, QTD_ACIMA, ALTERAR,\r\n"
                                 "trim(cast(DESCRICAO || case when status<>'A'\r\n"
                                 "then ' (Inativa)' else '' end as varchar(110))) as descricao\r\n"
                                 "from TB_EST_TAB_PRECO\r\n"
                                 "where (STATUS = 'A'\r\n"
                                 "or ID_TAB_PRECO = :ASSOCIADA)\r\n");
    // The empty row has key 0 and offers the choice of no table. RDB$DATABASE is Firebird's
    // one-row system table, so the select yields exactly one row.
    if (!condicao.isEmpty())
        sql += QStringLiteral("and ") + condicao + QStringLiteral("\r\n");
    else if (bRegNulo)
        sql += QStringLiteral("union all\r\n"
                              "select 0 as ID_TAB_PRECO, null as STATUS, null as DESCR_ORIG,\r\n"
                              "null as OPERACAO, null as VL_OPERACAO, null as QTD_ACIMA, null as ALTERAR,\r\n"
                              "null as descricao\r\n"
                              "from RDB$DATABASE");
    sql += QStringLiteral("\r\n) order by DESCRICAO");
    c.sql = sql;
    return c;
}

// Runs in a read-only transaction of its own, so it sees committed data only, not changes still
// pending in another transaction of the caller.
std::vector<TLinhaListaTabelaPreco> CarregaListaTabelaPreco(db::Connection &conexao,
                                                            const TConsultaTabelaPreco &consulta)
{
    std::vector<TLinhaListaTabelaPreco> linhas;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao, consulta.sql, &tr);
    for (auto it = consulta.parametros.cbegin(); it != consulta.parametros.cend(); ++it) {
        // Only a QVariant holding an int is bound as a number; any other type goes as text. A new
        // numeric parameter should therefore be inserted as int.
        if (it.value().typeId() == QMetaType::Int)
            q.param(it.key()).setInteger(it.value().toInt());
        else
            q.param(it.key()).setString(it.value().toString());
    }
    for (q.open(); !q.eof(); q.next()) {
        TLinhaListaTabelaPreco l;
        l.ID_TAB_PRECO = q.field(QStringLiteral("ID_TAB_PRECO")).asInteger();
        l.DESCRICAO = q.field(QStringLiteral("DESCRICAO")).asString();
        l.VL_OPERACAO = q.field(QStringLiteral("VL_OPERACAO")).asCurrency();
        l.QTD_ACIMA = q.field(QStringLiteral("QTD_ACIMA")).asCurrency();
        l.OPERACAO = q.field(QStringLiteral("OPERACAO")).asInteger();
        l.ALTERAR = q.field(QStringLiteral("ALTERAR")).asInteger();
        l.STATUS = q.field(QStringLiteral("STATUS")).asString();
        linhas.push_back(l);
    }
    return linhas;
}

TPesqTabelaPrecos::TPesqTabelaPrecos(db::Connection &conexao) : m_conexao(conexao) {}

// The window supplies the callback that closes its list; without one this does nothing.
void TPesqTabelaPrecos::Recolher()
{
    if (aoRecolherLista)
        aoRecolherLista();
}

// Any position outside the list becomes -1, the mark for no current row. The other methods index
// m_lista after testing only for a negative value, so whatever replaces the list has to reset the
// position as well.
void TPesqTabelaPrecos::setLinhaAtual(int linha)
{
    m_linhaAtual = (linha >= 0 && linha < int(m_lista.size())) ? linha : -1;
}

// Gives a default table unless there is both a selection and a current row. It describes the
// current row: after setLinhaAtual alone it already returns the new row, although m_selecao still
// holds the previous key.
TTabela_Preco TPesqTabelaPrecos::Tabela_Preco() const
{
    TTabela_Preco t;
    if (m_selecao <= 0 || m_linhaAtual < 0)
        return t;
    const TLinhaListaTabelaPreco &l = m_lista[size_t(m_linhaAtual)];
    t.iID = l.ID_TAB_PRECO;
    t.sNome = l.DESCRICAO;
    t.Status = l.STATUS;
    // Only the value 1 means surcharge here, and on the next line unit price; any other value
    // reads as a discount.
    t.Operacao = l.OPERACAO == 1 ? totp_Acrescimo : totp_Desconto;
    t.Alterar = l.ALTERAR == 1 ? tatp_VlrUnitario_Item : tatp_Desconto_Item;
    // Alterar keeps what the table says, while Alterar_Efetivo is what will really be changed when
    // everything has to go through the discount field.
    t.Alterar_Efetivo = bAplicar_Sempre_CampoDesconto ? tatp_Desconto_Item : t.Alterar;
    t.cPerc_Dif = l.VL_OPERACAO;
    t.cQtd_Acima = l.QTD_ACIMA;
    return t;
}

// Replaces the list and moves to its first row but leaves m_selecao alone, so callers can still
// compare the old selection with the row just found.
void TPesqTabelaPrecos::Abrir_Tabela_Preco(const QString &sTexto, int iID_Associada, bool bTodas)
{
    m_lista =
        CarregaListaTabelaPreco(m_conexao, SQL_Buscar_Tabela_Preco(sTexto, iID_Associada, bTodas, true));
    m_linhaAtual = m_lista.empty() ? -1 : 0;
}

// Compares the current row with the previous selection and returns false only when the user
// refuses. From table 3 to the empty row it asks about removing; from 3 to 5 it asks about
// changing and then warns that only new entries use the table; from none to 5 it only warns. A
// document without items has nothing to keep, so it passes silently.
bool TPesqTabelaPrecos::Troca_Tabela_Preco(int TabelaPreco_Selecionada)
{
    if (!DataSet_Itens || DataSet_Itens->empty())
        return true;
    const int nova = m_linhaAtual >= 0 ? m_lista[size_t(m_linhaAtual)].ID_TAB_PRECO : 0;
    bool perguntou = false;
    if (TabelaPreco_Selecionada > 0 && nova != TabelaPreco_Selecionada) {
        Recolher();
        perguntou = true;
        const QString texto = QStringLiteral("Atenção:\r\nDeseja ") +
                              (nova < 1 ? QStringLiteral("excluir") : QStringLiteral("alterar")) +
                              QStringLiteral(" a Tabela de Preços?");
        if (CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
            return false;
    }
    if (nova > 0 && nova != TabelaPreco_Selecionada) {
        Recolher();
        // The heading is left out when the question just before already showed it.
        Informa((perguntou ? QString() : QStringLiteral("Atenção:\r\n")) +
                QStringLiteral("Somente os próximos lançamentos serão calculados com a tabela indicada."));
    }
    return true;
}

// Looks at the current row rather than at m_selecao, so the row must be in place before the call.
// It only refuses and explains; undoing the choice is up to the caller.
bool TPesqTabelaPrecos::Tabela_Permitida()
{
    if (!bAplicar_Sempre_CampoDesconto || m_linhaAtual < 0)
        return true;
    const TLinhaListaTabelaPreco &l = m_lista[size_t(m_linhaAtual)];
    if (l.ALTERAR == 1 && l.OPERACAO == 1) {
        Informa(QStringLiteral("Atenção:\r\nAcréscimo no Valor Unitário não é permitido para PAF-ECF.\r\n"
                               "A Tabela de Preços \"") +
                l.DESCRICAO + QStringLiteral("\" não pode ser selecionada."));
        return false;
    }
    return true;
}

// Selects by key from code. bMsg_Troca asks for confirmation when the document has items, unless
// bTemConfirmacao is set; bMesmoInativa accepts an inactive table. Asking for the key already
// selected returns at once, without reading the table again.
void TPesqTabelaPrecos::setTabelaPreco(int iID, bool bMsg_Troca, bool bMesmoInativa)
{
    if (iID == m_selecao)
        return;
    if (iID <= 0) {
        m_selecao = 0;
    } else {
        // The first row has to be checked against the key: 1000 is searched as a name, so a table
        // whose name starts with "1000" could come back instead.
        Abrir_Tabela_Preco(QString::number(iID), bMesmoInativa ? iID : 0, false);
        // A key longer than three digits is not a typed key: look it up by key all the same.
        if (m_lista.empty() || m_lista.front().ID_TAB_PRECO != iID) {
            // The second search loads the full list, without the empty row, and keeps only the row
            // with the wanted key.
            TConsultaTabelaPreco c = SQL_Buscar_Tabela_Preco(QString(), bMesmoInativa ? iID : 0, true, false);
            auto todas = CarregaListaTabelaPreco(m_conexao, c);
            m_lista.clear();
            for (const auto &l : todas)
                if (l.ID_TAB_PRECO == iID)
                    m_lista.push_back(l);
            m_linhaAtual = m_lista.empty() ? -1 : 0;
        }
        if (!m_lista.empty()) {
            m_texto = m_lista.front().DESCRICAO;
            // The question has to come before m_selecao changes, because it compares the old key
            // with the row just loaded.
            if (bMsg_Troca && !bTemConfirmacao && !Troca_Tabela_Preco(m_selecao)) {
                m_selecao = 0;
            } else {
                m_selecao = iID;
                if (!Tabela_Permitida())
                    m_selecao = 0;
            }
        }
    }
    // Without a selection there is no text either, so the field does not show the name of a table
    // that is not in use.
    if (m_selecao <= 0)
        m_texto.clear();
}

// Applies the table linked to the customer when the feature is on. A document that already has
// items is left alone unless bComItens is set, and no confirmation is asked.
void TPesqTabelaPrecos::Define_TabelaPreco_Cliente(const QMap<QString, QVariant> &DataSet_Cliente,
                                                   bool bComItens)
{
    if (!m_bUsar || !DataSet_Itens || (!DataSet_Itens->empty() && !bComItens))
        return;
    const int id = BuscaID_TabelaPreco_Cliente(DataSet_Cliente);
    if (id <= 0 || id == m_selecao)
        return;
    setTabelaPreco(id, false, false);
    // The selection may have been refused, for an inactive table or by Tabela_Permitida, so the
    // message appears only when the key really took hold.
    if (m_selecao == id)
        Msg_Cliente_Com_Tabela();
}

// Decides what typed text means and tells the window how to go on. The full name, in any case, or
// the exact key goes on to selection. The start of a name, such as "pro" for "Promoção", asks for
// the list to be shown, and text that fits nothing is cleared.
TPesqTabelaPrecos::TResultadoDigitado TPesqTabelaPrecos::EscolhaDigitada(const QString &texto)
{
    m_texto = texto;
    Abrir_Tabela_Preco(texto, 0, false);
    const TLinhaListaTabelaPreco *primeira = m_lista.empty() ? nullptr : &m_lista.front();
    const QString nome = primeira ? primeira->DESCRICAO : QString();
    const QString chave = primeira ? QString::number(primeira->ID_TAB_PRECO) : QString();
    // An emptied field that finds no row is a valid choice, the removal of the table, so it goes
    // through the confirmation like any other change.
    const bool vazio = texto.isEmpty() && !primeira;
    if (!vazio && texto.compare(nome, Qt::CaseInsensitive) != 0 && texto != chave) {
        if (primeira && nome.toUpper().contains(texto.toUpper()))
            return TResultadoDigitado::MostrarLista;
        m_texto.clear();
        return TResultadoDigitado::Limpou;
    }
    if (!bTemConfirmacao && !Troca_Tabela_Preco(m_selecao)) {
        // The old table again.
        const int antiga = m_selecao;
        m_selecao = -1;
        // Passing the old key as the associated one keeps the table within reach of the query even
        // if it is now inactive.
        Abrir_Tabela_Preco(QString::number(antiga), antiga, false);
        m_selecao = antiga;
        m_texto = m_lista.empty() ? QString() : m_lista.front().DESCRICAO;
        return TResultadoDigitado::Recusou;
    }
    SelecionaLinhaAtual();
    return m_selecao > 0 || vazio || (primeira && primeira->ID_TAB_PRECO == 0)
               ? TResultadoDigitado::Selecionou
               : TResultadoDigitado::Limpou;
}

// Makes the current row the selection. The empty row gives key 0, which means no table and skips
// the permission check. When the table is not allowed, text, list, row and key are all reset
// together so that none of them still points to it.
void TPesqTabelaPrecos::SelecionaLinhaAtual()
{
    if (m_linhaAtual < 0) {
        m_selecao = 0;
        m_texto.clear();
        return;
    }
    m_texto = m_lista[size_t(m_linhaAtual)].DESCRICAO;
    m_selecao = m_lista[size_t(m_linhaAtual)].ID_TAB_PRECO;
    if (m_selecao > 0 && !Tabela_Permitida()) {
        m_texto.clear();
        m_lista.clear();
        m_linhaAtual = -1;
        m_selecao = 0;
        Recolher();
    }
}

// Tells the user that the document keeps its values. A second notice is added when the selected
// table will not apply to new items, either because it is not active or because the feature is off
// in this kind of document.
void TPesqTabelaPrecos::Msg_Doc_TabPreco(const QString &sDoc, const QString &sMsg_Extra)
{
    QString texto = QStringLiteral("Atenção:\r\n") + sDoc +
                    QStringLiteral(" com Tabela de Preços, os valores serão mantidos.");
    if (!sMsg_Extra.isEmpty())
        texto += QStringLiteral("\r\n\r\n") + sMsg_Extra;
    if (m_selecao > 0) {
        if (m_bUsar && Tabela_Preco().Status != QStringLiteral("A"))
            texto += QStringLiteral("\r\n\r\n") + Texto_TabelaInativa(true);
        else if (!m_bUsar)
            texto += QStringLiteral("\r\n\r\n") + Texto_TabelaInativa(false);
    }
    Informa(texto);
}

// --- class-level services ---

QString TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco()
{
    // These names are the keys under which the values are stored in TB_PARAMETRO. Changing one
    // would cut the program off from the settings already saved.
    return QStringLiteral("NFE_USAR_TABELA_PRECO");
}

QString TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(bool bDoCliente)
{
    return QStringLiteral("NFCE") +
           (bDoCliente ? QStringLiteral("_USAR_TABELA_PRECO_CLIENTE") : QStringLiteral("_USAR_TABELA_PRECO"));
}

QString TPesqTabelaPrecos::Param_DAV_Usar_Tabela_Preco()
{
    return QStringLiteral("DAV_USAR_TABELA_PRECO");
}

QString TPesqTabelaPrecos::Param_DAVOS_Usar_Tabela_Preco()
{
    return QStringLiteral("DAVOS_USAR_TABELA_PRECO");
}

// The article letter is joined to "n" to form the contraction: article "o" and module "DAV" give
// "Usar Tabela de Preços no DAV". Without a module the article is ignored and the text ends in a
// space.
QString TPesqTabelaPrecos::DescrParam_Usar_Tabela_Preco(const QString &sModulo, const QString &sArt_Modulo,
                                                        bool bDoCliente)
{
    QString r = QStringLiteral("Usar Tabela de Preços ");
    if (bDoCliente)
        r += QStringLiteral("do cliente ");
    if (!sModulo.isEmpty())
        r += QStringLiteral("n") + sArt_Modulo + QLatin1Char(' ') + sModulo;
    return r;
}

QString TPesqTabelaPrecos::Descr_Opcao_TabPreco()
{
    return QStringLiteral("Trabalhar com Tabela de Preços");
}

QString TPesqTabelaPrecos::Descr_Opcao_TabPreco_Cliente()
{
    return QStringLiteral("Tabela de Preços por Cliente");
}

namespace {
QString BuscaCampo_Cliente(const QMap<QString, QVariant> &cliente, const QString &proprio,
                           const QString &categoria)
{
    // The customer's own field comes first, then the one of the customer's category. Missing, null
    // and empty values are passed over, but a stored 0 is a value and ends the search.
    for (const QString &campo : {proprio, categoria}) {
        auto it = cliente.constFind(campo);
        if (it != cliente.constEnd() && it.value().isValid() && !it.value().toString().isEmpty())
            return it.value().toString();
    }
    return {};
}
} // namespace

// A value that is not a number gives 0, the same answer as a customer without a table.
int TPesqTabelaPrecos::BuscaID_TabelaPreco_Cliente(const QMap<QString, QVariant> &DataSet_Cliente)
{
    bool ok = false;
    const int id = BuscaCampo_Cliente(DataSet_Cliente, QStringLiteral("ID_TAB_PRECO"),
                                      QStringLiteral("ID_TAB_PRECO_TIPO_CLI"))
                       .toInt(&ok);
    return ok ? id : 0;
}

QString TPesqTabelaPrecos::BuscaNome_TabelaPreco_Cliente(const QMap<QString, QVariant> &DataSet_Cliente)
{
    return BuscaCampo_Cliente(DataSet_Cliente, QStringLiteral("TABELA_PRECO"),
                              QStringLiteral("TABELA_PRECO_TIPO_CLI"));
}

QString TPesqTabelaPrecos::Texto_TabelaInativa(bool bInativa)
{
    return QStringLiteral("A tabela de preço %1 e não será aplicada em novos itens/quantidades%2.")
        .arg(bInativa ? QStringLiteral("está inativa")
                      : QStringLiteral("não está habilitada nesse documento"),
             bInativa ? QStringLiteral(" desse documento") : QString());
}

namespace {
QStringList CincoChaves()
{
    // The query in LinhasCincoChaves has one placeholder for each of these keys, so a new key
    // needs another placeholder there too.
    return {TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco(),
            TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(false),
            TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(true),
            TPesqTabelaPrecos::Param_DAV_Usar_Tabela_Preco(),
            TPesqTabelaPrecos::Param_DAVOS_Usar_Tabela_Preco()};
}

// Shared rows of the five keys: key -> value.
QMap<QString, QString> LinhasCincoChaves(db::Connection &conexao, db::Transaction *transacao = nullptr)
{
    QMap<QString, QString> r;
    // Declared out here so that a transaction opened by this function outlives the query using it.
    // With the caller's transaction, the rows it has written but not yet committed are read as
    // well.
    std::optional<db::Transaction> propria;
    if (!transacao)
        transacao = &propria.emplace(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select INFORMACAO, CONTEUDO from TB_PARAMETRO where ID_FUNCIONARIO = 0 and "
                               "INFORMACAO in (:K1, :K2, :K3, :K4, :K5)"),
                transacao);
    const QStringList chaves = CincoChaves();
    for (int i = 0; i < chaves.size(); ++i)
        q.param(QStringLiteral("K%1").arg(i + 1)).setString(chaves[i]);
    for (q.open(); !q.eof(); q.next())
        r.insert(q.field(0).asString(), q.field(1).asString());
    return r;
}
} // namespace

bool TPesqTabelaPrecos::ParametroLigado(db::Connection &conexao, const QString &chave)
{
    // Only "S" switches a parameter on; any other content counts as off.
    return LeParametro(conexao, chave) == QStringLiteral("S");
}

// Stays silent as soon as one of the five keys is on, since the feature is then already in use
// somewhere.
void TPesqTabelaPrecos::Aviso_AtivarParametro(db::Connection &conexao)
{
    const auto linhas = LinhasCincoChaves(conexao);
    for (const QString &v : linhas)
        if (v == QStringLiteral("S"))
            return;
    Informa(QStringLiteral("Atenção!\r\nAtive o parâmetro ") +
            DescrParam_Usar_Tabela_Preco({}, QStringLiteral("a"), false) +
            QStringLiteral(" nas configurações para iniciar o uso."));
}

namespace {
// Whether the key being switched on is the first of the five: no other module has a row of its own.
bool PrimeiroModulo(const QMap<QString, QString> &linhas, const QString &sParam_Gravando)
{
    // Only the presence of a row counts, not its value: a module explicitly set to "N" has been
    // configured, so the question is no longer asked. No rows at all also count as the first
    // module.
    for (auto it = linhas.constBegin(); it != linhas.constEnd(); ++it)
        if (it.key() != sParam_Gravando)
            return false;
    return true;
}
} // namespace

// An empty result means the question was not asked, which differs from "N": that is an answer, and
// GravarDemaisModulos stores it.
QString TPesqTabelaPrecos::PerguntaDemaisModulos(db::Connection &conexao, const QString &sParam_Gravando)
{
    if (!PrimeiroModulo(LinhasCincoChaves(conexao), sParam_Gravando))
        return {};
    const int resposta =
        CaixaMensagem(QStringLiteral("Deseja ativar o parâmetro ") +
                          DescrParam_Usar_Tabela_Preco({}, QStringLiteral("a"), false) +
                          QStringLiteral(" nos demais módulos também?"),
                      QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion);
    return resposta == platform::AnswerYes ? QStringLiteral("S") : QStringLiteral("N");
}

void TPesqTabelaPrecos::GravarDemaisModulos(db::Connection &conexao, const QString &sParam_Gravando)
{
    // The question comes before the transaction is opened, so none is held while the user makes up
    // their mind.
    const QString valor = PerguntaDemaisModulos(conexao, sParam_Gravando);
    if (valor.isEmpty())
        return;
    db::Transaction tr(conexao);
    GravarDemaisModulos(conexao, tr, sParam_Gravando, valor);
    tr.commit();
}

// Writes the answer to the other modules inside the caller's transaction and leaves the commit to
// the caller. The row of sParam_Gravando has to be visible already with "S", so it must be saved
// before this call.
void TPesqTabelaPrecos::GravarDemaisModulos(db::Connection &conexao, db::Transaction &tr,
                                            const QString &sParam_Gravando, const QString &valor)
{
    if (valor.isEmpty())
        return;
    // Read again in the transaction: another station may have configured a module since the question.
    const auto linhas = LinhasCincoChaves(conexao, &tr);
    if (linhas.size() != 1 || linhas.firstKey() != sParam_Gravando || linhas.first() != QStringLiteral("S"))
        return;
    // The key for the customer's table in NFC-e is not in this list, so it is never switched on
    // from here. Saving the NF-e key, for example, writes the NFC-e, DAV and DAVOS ones.
    for (const QString &chave : {Param_NFe_Usar_Tabela_Preco(), Param_NFCe_Usar_Tabela_Preco(false),
                                 Param_DAV_Usar_Tabela_Preco(), Param_DAVOS_Usar_Tabela_Preco()})
        if (chave != sParam_Gravando)
            GravaParametroTransacao(conexao, tr, chave, valor, QString());
}

void TPesqTabelaPrecos::Msg_TabelaInativa()
{
    Informa(QStringLiteral("Atenção:\r\n") + Texto_TabelaInativa(true));
}

void TPesqTabelaPrecos::Msg_Cliente_Com_Tabela()
{
    Informa(QStringLiteral("Cliente com Tabela de Preço Vinculada."));
}

// The shortcut is optional and appears in parentheses: "F5" adds " (F5)" before the full stop.
void TPesqTabelaPrecos::Msg_ClienteTabela_DocItens(const QString &sAtalho)
{
    Informa(QStringLiteral("Atenção:\r\nJá tem itens lançados neste documento, a Tabela de Preços deve ser "
                           "informada manualmente") +
            (sAtalho.isEmpty() ? QString() : QStringLiteral(" (") + sAtalho + QLatin1Char(')')) +
            QLatin1Char('.'));
}

void TPesqTabelaPrecos::Msg_InativaConvenio()
{
    Informa(
        QStringLiteral("Atenção:\r\nAo utilizar a Tabela de Preços, a configuração de Convênio de Clientes "
                       "será desconsiderada."));
}

void TPesqTabelaPrecos::Msg_InativaTabelaPrecos()
{
    Informa(QStringLiteral("Atenção:\r\nAo utilizar Convênio de Clientes, a configuração de Tabela de Preços "
                           "será desconsiderada."));
}

void TPesqTabelaPrecos::Msg_ImpAplicar_TabPreco()
{
    Informa(QStringLiteral(
        "Atenção:\r\nTabela de Preços indicada.\r\nOs valores serão calculados com base na Tabela."));
}

// Returns the text instead of showing it, unlike the messages above, so the caller decides where
// it appears.
QString TPesqTabelaPrecos::Msg_Locacao_Importada_Parcela()
{
    return QStringLiteral(
        "Locação com Tabela de Preços importada por Parcela.\r\nO valor da parcela já está "
        "considerando a Tabela de Preços.\r\nA Tabela de Preços não será vinculada na NFS-e.");
}

// The neutral result that Aplicar_TabelaPrecos starts from and returns whenever the table does not
// apply.
TResult_Aplicacao TPesqTabelaPrecos::Nao_Aplicar_Tab_Preco()
{
    return {};
}

} // namespace tavil::shared
