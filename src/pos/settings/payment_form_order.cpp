/*
 * Loads, reorders and saves the payment forms, with forms 3 and 4 treated as one card entry
 * throughout the editing. Reordering happens in memory: ListaFormasPagamento gives the list,
 * MoveFormaPagamento changes it as often as needed, and GravaSequenciaFormasPag stores the result.
 * Editing one form goes from CarregaFormaPagamento to GravaFormaPagamento, which makes its checks
 * and its updates inside the same transaction. The small helpers at the top keep the card rule and
 * the cash-back rule the same for loading and saving.
 */
#include "pos/settings/payment_form_order.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

// The list query spells the same word in its SQL for form 3; the two must stay alike for the list
// and the dialog to show one name.
const QString kCartao = QStringLiteral("Cartão");

// The rule goes by the exact description, case and accents included, not by the form's id.
bool semCashback(const QString &descricao)
{
    return descricao == QStringLiteral("Crédito Loja") || descricao == QLatin1String("Condicional");
}

// The edited rows of a form (the card pair together) and the others, as conditions on F.ID_FMANFCE.
QString editadas(int id, bool dentro)
{
    // The card conditions hold no :ID, so a statement built from this text must be bound through
    // ligaId. The text also expects the table under the alias F.
    if (EhFormaCartao(id))
        return dentro ? QStringLiteral("F.ID_FMANFCE in (3, 4)")
                      : QStringLiteral("F.ID_FMANFCE not in (3, 4)");
    return dentro ? QStringLiteral("F.ID_FMANFCE = :ID") : QStringLiteral("F.ID_FMANFCE <> :ID");
}

void ligaId(db::Query &q, int id)
{
    // Binds the id where the condition asks for it and does nothing for the card pair, whose ids
    // are written in the SQL.
    if (q.hasParam(QStringLiteral("ID")))
        q.param(QStringLiteral("ID")).setInteger(id);
}

// Tells whether the query has at least one row and closes it again. Its parameters must be bound
// before the call.
bool existe(db::Query &q)
{
    q.open();
    const bool r = !q.eof();
    q.close();
    return r;
}

} // namespace

bool EhFormaCartao(int idFmaNfce)
{
    return idFmaNfce == 3 || idFmaNfce == 4;
}

QList<TLinhaFormaPagamento> ListaFormasPagamento(db::Connection &conexao, bool amplo)
{
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    bool itau = false;
    {
        db::Query q(conexao, QStringLiteral("select first 1 1 from TB_CONFIG_CONEXAOITAU"), &tr);
        itau = existe(q);
    }
    // The exclusions stand outside the parentheses, so they hold whichever of the inner conditions
    // lets a form in. Leaving out form 4 makes the card pair appear once, through form 3.
    QString sql = QStringLiteral(
        "select F.SEQUENCIA, F.ID_COMANDOS, F.ID_FMANFCE, F.GERA_CASHBACK, "
        "case when F.ID_FMANFCE = 3 then cast('Cartão' as varchar(60)) else F.DESCRICAO end, F.STATUS, "
        "C.TECLA "
        "from TB_FORMA_PAGTO_NFCE F left join TB_COMANDOS C on C.ID = F.ID_COMANDOS "
        "where coalesce(F.DESCRICAO, '') not in ('Troco Simples', 'Condicional') and F.ID_FMANFCE <> 4 "
        "and (F.ID_FMANFCE < :LIMITE or F.ID_NFCE in ('16', '17', '18', '19')");
    if (itau)
        sql += QStringLiteral(" or F.DESCRICAO = 'Conexão Itaú (PIX)'");
    // The id as second key gives forms with equal sequences a stable order.
    sql += QStringLiteral(") order by F.SEQUENCIA, F.ID_FMANFCE");
    db::Query q(conexao, sql, &tr);
    // With 14 as the limit, forms 14 and 15 appear only if another of the conditions admits them;
    // with 16 they come in by their id.
    q.param(QStringLiteral("LIMITE")).setInteger(amplo ? 16 : 14);
    QList<TLinhaFormaPagamento> lista;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaFormaPagamento l;
        l.sequencia = q.field(0).isNull() ? 0 : q.field(0).asInteger();
        l.idComandos = q.field(1).isNull() ? 0 : q.field(1).asInteger();
        l.idFmaNfce = q.field(2).asInteger();
        l.geraCashback = q.field(3).asString().trimmed() == QLatin1String("S");
        l.descricao = q.field(4).asString().trimmed();
        l.ativa = q.field(5).asString().trimmed() == QLatin1String("A");
        l.tecla = q.field(6).asString().trimmed();
        lista.append(l);
    }
    q.close();
    tr.commit();
    return lista;
}

// Works on its own copy of the list and writes nothing to the database. An index outside the list
// gives the list back unchanged.
QList<TLinhaFormaPagamento> MoveFormaPagamento(QList<TLinhaFormaPagamento> lista, int &indice,
                                               TDirecaoMovimento direcao)
{
    if (indice < 0 || indice >= lista.size())
        return lista;
    const bool acima = direcao == TDirecaoMovimento::Topo || direcao == TDirecaoMovimento::Acima;
    const bool todo = direcao == TDirecaoMovimento::Topo || direcao == TDirecaoMovimento::Fim;
    // For a move all the way this is just a ceiling above the steps that can be needed; the loop
    // stops at the edge of the list.
    const int passos = todo ? int(lista.size()) + 1 : 1;
    for (int i = 0; i < passos; ++i) {
        const int vizinho = acima ? indice - 1 : indice + 1;
        if (vizinho < 0 || vizinho >= lista.size())
            break;
        // The sequence numbers are exchanged before the rows, so the numbers stay at their
        // positions while the forms move. From A1 B2 C3, moving C up gives A1 C2 B3, and moving it
        // to the top gives C1 A2 B3. Gaps between numbers are kept, not closed.
        std::swap(lista[indice].sequencia, lista[vizinho].sequencia);
        lista.swapItemsAt(indice, vizinho);
        indice = vizinho;
    }
    return lista;
}

void GravaSequenciaFormasPag(db::Connection &conexao, const QList<TLinhaFormaPagamento> &lista)
{
    db::Transaction tr(conexao);
    // Rows are found by form id. Form 4 is absent from the list that ListaFormasPagamento returns,
    // so saving that list does not touch its sequence.
    db::Query q(
        conexao,
        QStringLiteral("update TB_FORMA_PAGTO_NFCE set SEQUENCIA = :SEQUENCIA where ID_FMANFCE = :ID"), &tr);
    for (const TLinhaFormaPagamento &l : lista) {
        q.param(QStringLiteral("SEQUENCIA")).setInteger(l.sequencia);
        q.param(QStringLiteral("ID")).setInteger(l.idFmaNfce);
        q.execute();
    }
    tr.commit();
}

std::optional<TFormaPagamentoEdicao> CarregaFormaPagamento(db::Connection &conexao, int idFmaNfce)
{
    if (idFmaNfce <= 0)
        return std::nullopt;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select DESCRICAO, ID_COMANDOS, ID_NFCE, STATUS, GERA_CASHBACK from "
                               "TB_FORMA_PAGTO_NFCE where ID_FMANFCE = :ID"),
                &tr);
    q.param(QStringLiteral("ID")).setInteger(idFmaNfce);
    q.open();
    if (q.eof())
        return std::nullopt;
    TFormaPagamentoEdicao f;
    f.idFmaNfce = idFmaNfce;
    // The description must be settled before the cash-back lines below, which decide by it.
    f.descricao = EhFormaCartao(idFmaNfce) ? kCartao : q.field(0).asString().trimmed();
    f.idComandos = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    f.idNfce = q.field(2).asString().trimmed();
    f.ativa = q.field(3).asString().trimmed() == QLatin1String("A");
    f.cashbackPermitido = !semCashback(f.descricao);
    // A stored "S" is shown as false for a form that may not give cash-back, as the save would
    // write "N" for it too.
    f.geraCashback = f.cashbackPermitido && q.field(4).asString().trimmed() == QLatin1String("S");
    q.close();
    // The key's text is looked up in the same transaction. If the command row does not exist,
    // tecla stays empty while idComandos keeps the stored id.
    if (f.idComandos > 0) {
        db::Query t(conexao, QStringLiteral("select TECLA from TB_COMANDOS where ID = :ID"), &tr);
        t.param(QStringLiteral("ID")).setInteger(f.idComandos);
        t.open();
        if (!t.eof())
            f.tecla = t.field(0).asString().trimmed();
        t.close();
    }
    tr.commit();
    return f;
}

QStringList TeclasComando(db::Connection &conexao)
{
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao, QStringLiteral("select TECLA from TB_COMANDOS order by ID"), &tr);
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed();
    q.close();
    tr.commit();
    return r;
}

QString GravaFormaPagamento(db::Connection &conexao, const TFormaPagamentoEdicao &forma)
{
    const int id = forma.idFmaNfce;
    db::Transaction tr(conexao);
    int idComando = 0;
    // An empty key skips both lookups and leaves idComando at 0, which clears the form's key
    // further down.
    if (!forma.tecla.isEmpty()) {
        // Looks only at forms outside the edited rows, so a form may keep its own key, and form 3
        // may be saved with a key that form 4 holds.
        db::Query usada(conexao,
                        QStringLiteral("select first 1 1 from TB_FORMA_PAGTO_NFCE F join TB_COMANDOS C on "
                                       "C.ID = F.ID_COMANDOS where C.TECLA = :TECLA and ") +
                            editadas(id, false),
                        &tr);
        usada.param(QStringLiteral("TECLA")).setString(forma.tecla);
        ligaId(usada, id);
        if (existe(usada))
            return QStringLiteral("A tecla de comando já foi utilizada, favor informar outra.");
        // If several commands share the key, the lowest ID is taken. A key without a command gives
        // 0, and the form is then saved with no key.
        db::Query c(conexao,
                    QStringLiteral("select first 1 ID from TB_COMANDOS where TECLA = :TECLA order by ID"),
                    &tr);
        c.param(QStringLiteral("TECLA")).setString(forma.tecla);
        c.open();
        idComando = c.eof() ? 0 : c.field(0).asInteger();
        c.close();
    }
    // At least one form must remain active. The card pair counts as one here: deactivating form 3
    // is refused when form 4 is the only other active row, since both would be switched off
    // together.
    if (!forma.ativa) {
        db::Query outra(
            conexao,
            QStringLiteral("select first 1 1 from TB_FORMA_PAGTO_NFCE F where F.STATUS = 'A' and ") +
                editadas(id, false),
            &tr);
        ligaId(outra, id);
        if (!existe(outra))
            return QStringLiteral("Não é possível desativar todas as formas de pagamento.");
    }
    const QString status = forma.ativa ? QStringLiteral("A") : QStringLiteral("I");
    const QString cashback =
        forma.geraCashback && !semCashback(forma.descricao) ? QStringLiteral("S") : QStringLiteral("N");
    // For a card form this one statement gives rows 3 and 4 the same key, status and cash-back.
    db::Query nfce(
        conexao,
        QStringLiteral("update TB_FORMA_PAGTO_NFCE F set F.ID_COMANDOS = :COMANDO, F.STATUS = :STATUS, "
                       "F.GERA_CASHBACK = :CASHBACK where ") +
            editadas(id, true),
        &tr);
    if (idComando > 0)
        nfce.param(QStringLiteral("COMANDO")).setInteger(idComando);
    else
        nfce.param(QStringLiteral("COMANDO")).setNull();
    nfce.param(QStringLiteral("STATUS")).setString(status);
    nfce.param(QStringLiteral("CASHBACK")).setString(cashback);
    ligaId(nfce, id);
    nfce.execute();
    // These rows are matched by description, so forma.descricao should be the text
    // CarregaFormaPagamento gave; for either card form that is "Cartão". A description without a
    // match updates nothing here and is not reported.
    db::Query sis(conexao,
                  QStringLiteral("update TB_FORMA_PAGTO_SIS set STATUS = :STATUS, GERA_CASHBACK = :CASHBACK "
                                 "where DESCRICAO = :DESCRICAO and UTILIZACAO = 'A'"),
                  &tr);
    sis.param(QStringLiteral("STATUS")).setString(status);
    sis.param(QStringLiteral("CASHBACK")).setString(cashback);
    sis.param(QStringLiteral("DESCRICAO")).setString(forma.descricao);
    sis.execute();
    tr.commit();
    return {};
}

} // namespace tavil::pos
