/*
 * Builds the brand and administrator lists and maps between their rows, the texts shown and the
 * ids. Descriptions are put in upper case once, on reading, and the prefix test, the removal of
 * repeats and the id lookup rely on that.
 */
#include "shared/payments/pos_terminals/recebimento_cartao_pos.h"

#include "platform/db/query.h"

namespace tavil::shared::pos {

namespace {

TItensCartao LeItens(platform::db::Connection &conexao, const QString &sql, const QString &campoId)
{
    TItensCartao r;
    platform::db::Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next()) {
        const QString descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        // A blank description could not be chosen by its text, so the row is dropped.
        if (descricao.trimmed().isEmpty())
            continue;
        r.push_back({descricao.toUpper(), int(q.field(campoId).asInteger())});
    }
    return r;
}

QString Normaliza(const QString &texto)
{
    return texto.trimmed().toUpper();
}

} // namespace

// One brand starting with the prefix is enough: a row "MASTER CARD" keeps "MASTERCARD" from being
// added.
void AcrescentaBandeirasComuns(TItensCartao &bandeiras)
{
    const struct
    {
        const char *prefixo, *nome;
    } comuns[] = {{"AMERICAN", "AMERICAN EXPRESS"}, {"DINERS", "DINERS"}, {"MASTER", "MASTERCARD"}, {"VISA", "VISA"}};
    for (const auto &c : comuns) {
        const QString prefixo = QString::fromLatin1(c.prefixo);
        bool tem = false;
        for (const TItemCartao &b : bandeiras)
            tem = tem || b.DESCRICAO.startsWith(prefixo);
        if (!tem)
            bandeiras.push_back({QString::fromLatin1(c.nome), 0});
    }
}

TItensCartao BandeirasRecebimentoPOS(platform::db::Connection &conexao)
{
    TItensCartao r = LeItens(conexao,
                             QStringLiteral("select ID_BANDEIRA, DESCRICAO from TB_CARTAO_BANDEIRA order by ID_BANDEIRA"),
                             QStringLiteral("ID_BANDEIRA"));
    AcrescentaBandeirasComuns(r);
    return r;
}

TItensCartao AdministradorasRecebimentoPOS(platform::db::Connection &conexao)
{
    return LeItens(conexao,
                   QStringLiteral("select ID_ADMINISTRADORA, DESCRICAO from TB_CARTAO_ADMINISTRADORA "
                                  "order by ID_ADMINISTRADORA"),
                   QStringLiteral("ID_ADMINISTRADORA"));
}

QStringList DescricoesItens(const TItensCartao &itens, bool semRepetir)
{
    QStringList r;
    for (const TItemCartao &i : itens)
        if (!semRepetir || !r.contains(i.DESCRICAO))
            r << i.DESCRICAO;
    return r;
}

// With "VISA" at 0 and 1, a remembered " visa " gives 1 when ultimo is set and 0 otherwise.
int IndiceLembrado(const QStringList &descricoes, const QString &lembrado, bool ultimo)
{
    if (descricoes.isEmpty())
        return -1;
    const QString alvo = Normaliza(lembrado);
    int achado = -1;
    for (int i = 0; i < descricoes.size(); ++i)
        if (Normaliza(descricoes[i]) == alvo) {
            achado = i;
            if (!ultimo)
                break;
        }
    return achado < 0 ? 0 : achado;
}

// Takes the text exactly as DescricoesItens gives it. Among equal descriptions the first row's id
// is returned; 0 is a common brand without a row, not a failure.
int IdItem(const TItensCartao &itens, const QString &descricao)
{
    for (const TItemCartao &i : itens)
        if (i.DESCRICAO == descricao)
            return i.ID;
    return -1;
}

} // namespace tavil::shared::pos
