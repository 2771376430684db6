// Cloning a pending document into a new, never-processed sale.
#include "pos/documents/actions/clonagem.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/documents/status_documentos.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/numeracao_venda.h"
#include "pos/sale_data/copia_venda.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// Opens a sentence with the article: for an NFC-e the ending "a" becomes "A", as in "A NFCe 123
// foi clonada com sucesso.".
QString Maiuscula(const QString &s)
{
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
}

// The next key of a sale's table from its generator (a key, not a row).
int novaChave(Transaction &t, const char *gerador)
{
    // A generator's name cannot be a query parameter, so it is put into the text; pass only names
    // fixed in the code. Generators stand outside transactions: a rolled-back clone leaves a gap
    // in the keys.
    Query q(t.connection(),
            QStringLiteral("select next value for %1 from RDB$DATABASE").arg(QLatin1String(gerador)), &t);
    q.open();
    return q.field(0).asInteger();
}

// A register that works with movements (regime "F") clones only while one is open; a register of direct
// sales has no movement to open and always clones.
bool caixaFechado(TContextoAcoes &ctx)
{
    // The second lookup is made only for regime "F"; there, 0 means that no movement is open.
    return TPdv::Regime(ctx.idPdvTela, &ctx.conexao) == QStringLiteral("F") &&
           TPdv::CaixaAberto(ctx.idPdvTela, &ctx.conexao) == 0;
}

bool pendente(const QString &modelo, const QString &status)
{
    // The two kinds have separate status codes, so the model chooses the test. Anything but "59",
    // blanks trimmed, is judged as an NFC-e.
    return modelo.trimmed() == QLatin1String("59") ? EhSATPendente(status) : EhNFCePendente(status);
}

bool pergunta(const QString &texto)
{
    // Only an explicit Yes counts; closing the box in another way is a refusal.
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

// The copy itself, in `t`; returns the new sale's key.
int copia(const TDocumentoClonar &doc, TContextoAcoes &ctx, Transaction &t)
{
    platform::db::Connection &c = ctx.conexao;
    const QHash<QString, QString> p = shared::LeParametrosCompartilhados(
        c, t, {QStringLiteral("NFCE_SERIE_PRODUCAO"), QStringLiteral("NFCE_AMBIENTE")});
    // Drawn first because both the numbering and the header copy need the new sale's key.
    const int nova = novaChave(t, "GEN_TB_NFVENDA_ID");
    const bool sat = doc.modelo.trimmed() != QLatin1String("65");
    const TNumeracaoVenda n = NumeraNovaVenda(c, t, sat ? QStringLiteral("SAT") : QStringLiteral("NFCE"),
                                              p.value(QStringLiteral("NFCE_AMBIENTE")),
                                              p.value(QStringLiteral("NFCE_SERIE_PRODUCAO")), nova, 30);

    // The header: the number's series and model, the server's date, status 'E', the default complement.
    CopiaCabecalhoVenda(t, nova, doc.idNFVenda, n.numero, n.serie, n.modelo);
    // The items are copied one by one, not in a single statement, because each needs a key of its
    // own to which its locations and serials are then tied.
    const std::vector<int> itens = ChavesItensVenda(t, doc.idNFVenda);
    GravaVinculoCaixa(c, t, nova, ctx.idPdvTela);

    // The stock locations' routine writes every document's location links; it is told the sale item's.
    shared::TProdutoLocais locais(&c, &t);
    locais.docVinculado.coluna = QStringLiteral("ID_NFVITEM");
    locais.docVinculado.tabela = QStringLiteral("TB_NFV_ITEM_LOCAIS");
    locais.docVinculado.codigo = doc.idNFVenda;
    for (const int origem : itens) {
        const int item = novaChave(t, "GEN_TB_NFV_ITEM_ID");
        // The item's row is written before its location links and serials, which refer to the new
        // key.
        CopiaItemVenda(t, item, nova, origem);
        // The item's stock locations: a link of the new item for each, the moved quantity taken again.
        locais.consultarProdutoLocais(shared::TProdutoLocais::Filtro::ItemDocumento, origem);
        for (int i = int(locais.produtoLocais.size()) - 1; i >= 0; --i) {
            auto &l = *locais.produtoLocais[size_t(i)];
            // The entry was loaded for the original item. Without this change the link would be
            // written under the original's key and not the copy's.
            l.idVinculoItem = item;
            // The sign is turned: a moved quantity of 3 gives -3, so the copy moves the stock just
            // as the original did.
            l.qtdLocal = platform::Currency(0) - l.qtdMovimentada;
            // Both calls get only the position in the list. They see the new key and quantity
            // because `l` is a reference to that same entry; a copy would lose both changes.
            locais.gravarVinculo(i);
            locais.alterarProduto(i);
        }
        CopiaSeriaisItemVenda(t, item, origem);
    }
    MarcaSaidaVenda(t, nova);
    // Nothing is committed yet: the key is good only once the caller's commit succeeds.
    return nova;
}

} // namespace

int ClonaDocumento(const TDocumentoClonar &doc, TContextoAcoes &ctx)
{
    const QString nome = NomeDocumento(doc.modelo);
    const QString fim = SufixoGenero(doc.modelo);
    const bool sat = doc.modelo.trimmed() == QLatin1String("59");
    // Tested here as well as in the callers' flow, because the single-document path does not look
    // at the status. The refusal comes before the transaction opens, so it takes no number and
    // writes no audit row.
    if (sat ? EhSATInutilizadoDenegado(doc.status) : EhNFCeInutilizadaDenegada(doc.status)) {
        shared::MostraMensagem(QStringLiteral("Opção não disponível para ") + nome + QStringLiteral(" Inutilizad") +
                                   fim + QStringLiteral("/Denegad") + fim + QStringLiteral("."),
                               MessageKind::Information);
        return 0;
    }
    TransactionOptions o;
    // A row locked by another sale is waited for instead of failing at once, but only up to the
    // timeout; after that the error goes through the catch below like any other failure.
    o.wait = true;
    o.lockTimeout = 5;
    Transaction t(ctx.conexao, o);
    try {
        const int nova = copia(doc, ctx, t);
        // Inside the try, so a commit that fails is undone and reported like a failed copy, and no
        // key is returned for it.
        t.commit();
        return nova;
    } catch (const std::exception &e) {
        // The transaction may already have ended when the error arrives, hence the test. It is
        // closed before the message below, so no lock is held while the cashier reads.
        if (t.isActive())
            t.rollback();
        // A recording error carries its own message, preferred to the general text; its "[n]"
        // breaks become spaces to keep the audit text on one line.
        QString erro = QString::fromUtf8(e.what());
        if (const auto *g = dynamic_cast<const EGravacaoVenda *>(&e))
            erro = g->mensagem().replace(QStringLiteral("[n]"), QStringLiteral(" "));
        // Written on the connection after the rollback and not within `t`, where it would vanish
        // with the clone. The text reads "Clonar NFCe 123 " followed by the error.
        shared::RegistraAuditoria(ctx.conexao,
                                  QStringLiteral("Clonar ") + nome + QLatin1Char(' ') + doc.numero +
                                      QLatin1Char(' ') + erro,
                                  ctx.build, shared::kAuditoriaErro, ctx.idFuncionario, false);
        // The cause is left out of this message; it is found in the audit row.
        shared::MostraMensagem(Maiuscula(fim) + QLatin1Char(' ') + nome + QLatin1Char(' ') + doc.numero +
                                   QStringLiteral(" não foi clonad") + fim +
                                   QStringLiteral(".\r\nUm registro de auditoria foi gravado."),
                               MessageKind::Information);
        return 0;
    }
}

bool ClonaDocumentoAtual(const TDocumentoClonar &doc, TContextoAcoes &ctx)
{
    // ClonaDocumento does not look at the register, so each entry point must check it first. It
    // comes before the question so that nobody confirms a clone that cannot run.
    if (caixaFechado(ctx)) {
        shared::MostraMensagem(
            QStringLiteral("Caixa Fechado, reabra o caixa e realize o processo de clonagem novamente."),
            MessageKind::Information);
        return false;
    }
    const QString nome = NomeDocumento(doc.modelo);
    const QString fim = SufixoGenero(doc.modelo);
    if (!pergunta(QStringLiteral("Deseja clonar ") + fim + QLatin1Char(' ') + nome + QLatin1Char(' ') + doc.numero +
                  QLatin1Char('?')))
        return false;
    // Runs after the Yes and before the clone's transaction opens, so it is not part of what a
    // failed clone rolls back.
    if (ctx.primeiroDocumentoDoDia)
        ctx.primeiroDocumentoDoDia();
    // On 0 the user has already been told why, so nothing more is shown.
    if (ClonaDocumento(doc, ctx) == 0)
        return false;
    shared::MostraMensagem(Maiuscula(fim) + QLatin1Char(' ') + nome + QLatin1Char(' ') + doc.numero +
                               QStringLiteral(" foi clonad") + fim + QStringLiteral(" com sucesso."),
                           MessageKind::Information);
    return true;
}

int ClonaTodosPendentes(const QString &modelo, const std::vector<TDocumentoClonar> &linhas, TContextoAcoes &ctx,
                        bool filtroPermitido, const QString &recusaFiltro)
{
    if (caixaFechado(ctx)) {
        shared::MostraMensagem(
            QStringLiteral("Caixa Fechado, reabra o caixa e realize o processo de clonagem novamente!"),
            MessageKind::Information);
        return 0;
    }
    // Whether the list's filter fits is the caller's knowledge, and so is the wording of the
    // refusal.
    if (!filtroPermitido) {
        shared::MostraMensagem(recusaFiltro, MessageKind::Information);
        return 0;
    }
    const QString nome = NomeDocumento(modelo);
    const QString fim = SufixoGenero(modelo);
    std::vector<TDocumentoClonar> pendentes;
    // Rows of the other model or in another status are dropped silently. Both models are trimmed,
    // so padding blanks do not hide a match.
    for (const auto &l : linhas)
        if (l.modelo.trimmed() == modelo.trimmed() && pendente(modelo, l.status))
            pendentes.push_back(l);
    if (pendentes.empty()) {
        // The ending after "nenhum" is asked for separately, with the second argument, because it
        // differs from the plain ending used in "clonad".
        shared::MostraMensagem(QStringLiteral("Não encontramos nenhum") + SufixoGenero(modelo, true) +
                                   QLatin1Char(' ') + nome + QStringLiteral(" Pendente para ser clonad") + fim +
                                   QLatin1Char('.'),
                               MessageKind::Information);
        return 0;
    }
    const int total = int(pendentes.size());
    // The plural is built from the ending: with "a", "NFCe" and a total of 3 it reads "Deseja
    // clonar todas as 3 NFCes Pendentes?".
    const QString pergunta1 =
        total == 1 ? QStringLiteral("Há apenas 1 ") + nome + QStringLiteral(" Pendente. Deseja clonar ") + fim +
                         QLatin1Char(' ') + nome + QLatin1Char(' ') + pendentes.front().numero + QLatin1Char('?')
                   : QStringLiteral("Deseja clonar tod") + fim + QStringLiteral("s ") + fim + QStringLiteral("s ") +
                         QString::number(total) + QLatin1Char(' ') + nome + QStringLiteral("s Pendentes?");
    if (!pergunta(pergunta1))
        return 0;
    // The wait popup stays over the run and its closing message.
    const TAguardeAcao aguarde(ctx, QStringLiteral("Clonando ") + nome +
                                        QStringLiteral("s Pendentes. Por favor, aguarde..."));
    int clonados = 0;
    QString ultimo;
    for (const auto &l : pendentes) {
        // A failure has shown its message and written its audit row inside the call; it is just
        // not counted here.
        if (ClonaDocumento(l, ctx) != 0) {
            ++clonados;
            // Used below only when exactly one clone succeeded, so it is then the number of that
            // one, wherever it stood in the list.
            ultimo = l.numero;
        }
    }
    // The closing text compares successes with the total: 1 of 1 is a plain success, 1 of 3 says
    // "apenas", 2 or more give the count. With 0 nothing is added, since each failure already
    // spoke.
    if (clonados == 1 && total == 1)
        shared::MostraMensagem(Maiuscula(fim) + QLatin1Char(' ') + nome + QLatin1Char(' ') + ultimo +
                                   QStringLiteral(" foi clonad") + fim + QStringLiteral(" com sucesso."),
                               MessageKind::Information);
    else if (clonados == 1)
        shared::MostraMensagem(QStringLiteral("Foi clonad") + fim + QStringLiteral(" apenas ") + fim +
                                   QLatin1Char(' ') + nome + QLatin1Char(' ') + ultimo + QLatin1Char('.'),
                               MessageKind::Information);
    else if (clonados > 1)
        shared::MostraMensagem(QStringLiteral("Foram clonad") + fim + QStringLiteral("s  ") +
                                   QString::number(clonados) + QLatin1Char(' ') + nome + QStringLiteral("s."),
                               MessageKind::Information);
    // May be lower than the number of pending rows. 0 stands for a refusal, a No and a run in
    // which every clone failed alike.
    return clonados;
}

} // namespace tavil::pos
