#include "support/ledger_check.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/active_transactions.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/account_balances.h"
#include "support/posting_accounts.h"

namespace tavil::test {

using platform::Currency;
using platform::db::Query;

namespace {

constexpr int kLinhas = 40;

QString texto(const platform::db::Field &f)
{
    return f.isNull() ? QStringLiteral("null") : f.asString().trimmed();
}

} // namespace

QStringList ConfereLivros(platform::db::Connection &conexao, platform::db::Transaction *transacao)
{
    QStringList r;
    // One posting may span two dates (a document dated by the station's clock, its settlement by the
    // server's), so the ledger balances as a whole; when it does not, each day's sums and the latest rows
    // show where.
    Query total(conexao,
                QStringLiteral("select coalesce(sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)), 0) "
                               "from TB_MOVDIARIO"),
                transacao);
    total.open();
    const Currency diferenca = total.field(0).asCurrency();
    total.close();
    if (!diferenca.isZero()) {
        r << QStringLiteral("livro diário: débitos menos créditos %1").arg(diferenca.toPlainString());
        Query dias(
            conexao,
            QStringLiteral("select DT_MOVTO, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, 0)), "
                           "sum(iif(TIP_MOVTO = 'D', 0, VLR_MOVTO)) from TB_MOVDIARIO group by DT_MOVTO "
                           "having sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)) <> 0 order by 1"),
            transacao);
        for (dias.open(); !dias.eof(); dias.next())
            r << QStringLiteral("  dia %1: débitos %2, créditos %3")
                     .arg(dias.field(0).isNull() ? QStringLiteral("(sem data)")
                                                 : dias.field(0).asDate().toString(Qt::ISODate),
                          dias.field(1).asCurrency().toPlainString(),
                          dias.field(2).asCurrency().toPlainString());
        Query q(conexao,
                QStringLiteral("select first %1 ID_MOVTO, DT_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, "
                               "HISTORICO from TB_MOVDIARIO order by ID_MOVTO desc")
                    .arg(QString::number(kLinhas)),
                transacao);
        QStringList linhas;
        for (q.open(); !q.eof(); q.next())
            linhas.prepend(QStringLiteral("    mov %1 %2: conta %3 %4 %5 \"%6\"")
                               .arg(texto(q.field(0)), texto(q.field(1)), texto(q.field(2)),
                                    texto(q.field(3)), q.field(4).asCurrency().toPlainString(),
                                    texto(q.field(5))));
        r << linhas;
    }
    for (const QString &banco : FotografaSaldos(conexao).divergencias())
        r << QStringLiteral("banco, ") + banco;
    return r;
}

void ReportaLivros(const platform::db::ConnectionParams &banco, const char *origem)
{
    QStringList achados;
    try {
        platform::db::Connection conexao(banco);
        conexao.open();
        achados = ConfereLivros(conexao);
    } catch (const platform::db::DbError &e) {
        // a binary whose test removed or broke its database has no books left to read
        std::fprintf(stderr, "%s: books not read: %s\n", origem, e.message().toUtf8().constData());
        return;
    }
    if (achados.isEmpty())
        return;
    // Each test starts from its suite's database and the books are judged after every test, under the
    // test's own name (VigiaLivros): what the last test left is only told here.
    std::fprintf(stderr, "%s: the books as the last test left them do not balance:\n%s\n", origem,
                 achados.join(QLatin1Char('\n')).toUtf8().constData());
}

namespace {

QString textoLinha(int id, const FotoLivro::Linha &l)
{
    return QStringLiteral("    mov %1: conta %2 %3 %4 \"%5\"")
        .arg(id)
        .arg(l.conta)
        .arg(l.tipo, l.valor.toPlainString(), l.historico);
}

Currency comSinal(const FotoLivro::Linha &l)
{
    return l.tipo == QLatin1String("D") ? l.valor : -l.valor;
}

} // namespace

namespace {

// Every row of TB_MOVDIARIO as `transacao` sees it, by ID_MOVTO; adds each row's signed amount to `soma`.
std::map<int, FotoLivro::Linha> leLinhas(platform::db::Connection &conexao,
                                         platform::db::Transaction &transacao, Currency *soma = nullptr)
{
    std::map<int, FotoLivro::Linha> r;
    Query q(conexao,
            QStringLiteral("select ID_MOVTO, RDB$RECORD_VERSION, coalesce(ID_CTAPLA, 0), TIP_MOVTO, "
                           "coalesce(VLR_MOVTO, 0), HISTORICO from TB_MOVDIARIO"),
            &transacao);
    for (q.open(); !q.eof(); q.next()) {
        FotoLivro::Linha l{q.field(1).asInt64(),    q.field(2).asInteger(), texto(q.field(3)),
                           q.field(4).asCurrency(), texto(q.field(5)),      q.field(5).isNull()};
        if (soma)
            *soma += comSinal(l);
        r.emplace(q.field(0).asInteger(), std::move(l));
    }
    return r;
}

} // namespace

QStringList ConfereMudancasLivro(platform::db::Connection &conexao, FotoLivro &anterior,
                                 const std::map<int, FotoLivro::Linha> &origens)
{
    // one snapshot of what was committed when the look began: nothing a transaction still open holds, and
    // no wait on it
    platform::db::Transaction leitura(conexao, [] {
        platform::db::TransactionOptions o;
        o.isolation = platform::db::Isolation::Snapshot;
        o.readOnly = true;
        o.wait = false;
        return o;
    }());
    FotoLivro agora;
    agora.lida = true;
    agora.linhas = leLinhas(conexao, leitura, &agora.diferenca);
    agora.contas = std::make_shared<const ContasPorTipo>(ContasPorTipo::le(conexao, leitura));
    QStringList r;
    if (!anterior.lida) {
        anterior = std::move(agora);
        return r;
    }
    // each writing transaction's rows: what it wrote (signed) and the rows to show
    struct Grupo
    {
        Currency soma;
        QStringList linhas;
        struct Nova
        {
            int id;
            Currency valor; // signed
            bool marcada;   // its history starts with a reversal's mark
        };
        std::vector<Nova> novas; // the rows new since the last look
    };
    static const QRegularExpression marca(QStringLiteral("\\A\\s*Estorno "));
    std::map<qint64, Grupo> grupos;
    std::vector<std::pair<int, const FotoLivro::Linha *>> novas;
    for (const auto &[id, l] : agora.linhas) {
        // a row without history is no posting's: a test's opening balance, left to the whole ledger
        if (l.nulo)
            continue;
        const auto antes = anterior.linhas.find(id);
        const bool nova = antes == anterior.linhas.end();
        // the row as the last look saw it or, new since, as the commit that wrote it left it
        const auto origem = nova ? origens.find(id) : origens.end();
        const FotoLivro::Linha *base =
            !nova ? &antes->second : (origem != origens.end() ? &origem->second : nullptr);
        if (nova && base) {
            Grupo &dono = grupos[base->transacao];
            dono.soma += comSinal(*base);
            dono.linhas << textoLinha(id, *base);
            dono.novas.push_back({id, comSinal(*base), marca.match(base->historico).hasMatch()});
        }
        if (base) {
            // unchanged: not rewritten since, or rewritten (locked) with the same account, kind and amount
            const bool igual = base->conta == l.conta && base->tipo == l.tipo && base->valor == l.valor;
            if (igual || (!nova && base->transacao == l.transacao)) {
                if (nova)
                    novas.emplace_back(id, &l);
                continue;
            }
            grupos[l.transacao].soma -= comSinal(*base);
            grupos[l.transacao].linhas << textoLinha(id, *base) + QStringLiteral(" (antes)");
        }
        grupos[l.transacao].soma += comSinal(l);
        grupos[l.transacao].linhas << textoLinha(id, l);
        if (nova && !base)
            grupos[l.transacao].novas.push_back({id, comSinal(l), marca.match(l.historico).hasMatch()});
        novas.emplace_back(id, &l);
    }
    // A row written since the last look and then marked by a later transaction (a reversal prefixing the
    // history of the row it reverses) carries that later transaction: it counts for the earlier posting it
    // completes when it is exactly what that posting lacks, its own transaction has it in excess, and it is
    // older than the later transaction's own rows and younger than the earlier posting's first.
    for (auto antes = grupos.begin(); antes != grupos.end(); ++antes) {
        if (antes->second.soma.isZero() || antes->second.novas.empty())
            continue;
        for (auto depois = std::next(antes); depois != grupos.end(); ++depois) {
            Grupo &a = antes->second, &b = depois->second;
            if (b.soma != Currency() - a.soma)
                continue;
            const auto linha = std::find_if(b.novas.begin(), b.novas.end(), [&](const Grupo::Nova &n) {
                return n.marcada && n.valor == Currency() - a.soma && n.id > a.novas.front().id &&
                       std::any_of(b.novas.begin(), b.novas.end(),
                                   [&](const Grupo::Nova &o) { return o.id > n.id; }) &&
                       std::none_of(b.novas.begin(), b.novas.end(),
                                    [&](const Grupo::Nova &o) { return o.id < n.id; });
            });
            if (linha == b.novas.end())
                continue;
            a.soma += linha->valor;
            b.soma -= linha->valor;
            b.novas.erase(linha);
            break;
        }
    }
    for (const auto &[transacao, g] : grupos)
        if (!g.soma.isZero())
            r << QStringLiteral("lançamento desequilibrado (transação %1): débitos menos créditos %2")
                     .arg(transacao)
                     .arg(g.soma.toPlainString())
              << g.linhas;
    if (!novas.empty()) {
        const std::map<int, QString> ligacoes = LeOrigens(conexao, leitura);
        ContasPorTipo::Lancadas lancadas;
        for (const auto &[id, l] : agora.linhas)
            lancadas.insert({l.conta, l.tipo});
        for (const auto &[id, l] : novas) {
            if (l->valor.isZero())
                continue;
            const auto o = ligacoes.find(id);
            const QString origem = o == ligacoes.end() ? QString() : o->second;
            QString falta = agora.contas->confere(l->conta, l->tipo, l->historico, lancadas, origem);
            if (!falta.isEmpty() && anterior.contas &&
                anterior.contas->confere(l->conta, l->tipo, l->historico, lancadas, origem).isEmpty())
                falta.clear();
            if (!falta.isEmpty())
                r << falta << textoLinha(id, *l);
        }
    }
    if (agora.diferenca != anterior.diferenca && !agora.diferenca.isZero())
        r << ConfereLivros(conexao, &leitura);
    anterior = std::move(agora);
    return r;
}

namespace {

// The tests whose books the check finds wrong for a reason still open, with that reason: their findings are
// printed, not failed. Each entry is a fault to mend (in the code or in the test's data), then to remove.
// An entry names one test, or "<suite>.*" its whole suite: rows a fixture writes by hand are written again
// for every test of its suite (each test starts from the suite's database). A test's own entry comes first.
struct AchadoConhecido
{
    const char *teste;
    const char *motivo;
};

// clang-format off
constexpr AchadoConhecido kAchadosConhecidos[] = {
    {"ConferenciaDoLivro.*", "teste da própria conferência: grava livros errados de propósito e os confere"},
    {"Recebimentos.AWrittenOffReceivableIsLeftAlone",
     "dados do teste: a baixa \"B\" de uma renegociação de instalação anterior (a renegociação desta versão "
     "fecha a conta com \"C\"): nenhuma rotina desta versão grava a baixa com o lançamento que a acompanhava"},
};
// clang-format on

const char *motivoConhecido()
{
    const ::testing::TestInfo *teste = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!teste)
        return nullptr;
    const std::string suite = teste->test_suite_name();
    const std::string nome = suite + "." + teste->name();
    const std::string todaASuite = suite + ".*";
    const char *daSuite = nullptr;
    for (const AchadoConhecido &a : kAchadosConhecidos) {
        if (nome == a.teste)
            return a.motivo;
        if (!daSuite && todaASuite == a.teste)
            daSuite = a.motivo;
    }
    return daSuite;
}

} // namespace

namespace {

// The watches alive, told of every write commit in the process.
std::recursive_mutex g_mutexVigias;
std::vector<VigiaLivros *> &vigias()
{
    // never destroyed: a watch the test runner's listeners hold ends after the statics are gone
    static auto *lista = new std::vector<VigiaLivros *>;
    return *lista;
}

void aposGravar(platform::db::Connection &conexao)
{
    std::lock_guard lock(g_mutexVigias);
    for (VigiaLivros *v : vigias())
        if (v->banco().database == conexao.params().database)
            v->anotaOrigens(conexao);
}

} // namespace

VigiaLivros::VigiaLivros(platform::db::ConnectionParams banco) : m_banco(std::move(banco))
{
    std::lock_guard lock(g_mutexVigias);
    vigias().push_back(this);
    platform::db::SetWriteCommitObserver(aposGravar);
}

VigiaLivros::~VigiaLivros()
{
    std::lock_guard lock(g_mutexVigias);
    std::erase(vigias(), this);
    if (vigias().empty())
        platform::db::SetWriteCommitObserver(nullptr);
}

void VigiaLivros::anotaOrigens(platform::db::Connection &conexao)
{
    try {
        platform::db::TransactionOptions o = platform::db::TransactionOptions::readOnlyCommitted();
        o.wait = false;
        platform::db::Transaction leitura(conexao, o);
        std::map<int, FotoLivro::Linha> linhas = leLinhas(conexao, leitura);
        leitura.commit();
        std::lock_guard lock(m_mutex);
        if (!m_foto.lida)
            return;
        for (auto &[id, l] : linhas)
            if (!m_vistas.contains(id))
                m_origens.try_emplace(id, std::move(l));
    } catch (const platform::db::DbError &) {
        // a connection that can no longer read the ledger leaves the row to the transaction of its version
    }
}

void VigiaLivros::recomeca()
{
    {
        std::lock_guard lock(m_mutex);
        m_foto = FotoLivro();
        m_vistas.clear();
        m_origens.clear();
    }
    m_linhas = m_ultimaTransacao = -1;
    confere();
}

QStringList VigiaLivros::confere()
{
    QStringList r = achados();
    if (const char *motivo = r.isEmpty() ? nullptr : motivoConhecido()) {
        std::fprintf(stderr, "books left wrong, known (%s):\n%s\n", motivo,
                     r.join(QLatin1Char('\n')).toUtf8().constData());
        r.clear();
    }
    return r;
}

QStringList VigiaLivros::achados()
{
    // nothing written since the last look: the books are as it saw them
    const quint64 escritas = platform::db::WriteTransactionsEnded();
    if (m_foto.lida && escritas == m_escritas)
        return {};
    m_escritas = escritas;
    try {
        platform::db::Connection conexao(m_banco);
        conexao.open();
        qint64 linhas = 0, ultima = 0;
        {
            Query q(conexao, QStringLiteral("select count(*), coalesce(max(RDB$RECORD_VERSION), 0) from "
                                            "TB_MOVDIARIO"));
            q.open();
            linhas = q.field(0).asInt64();
            ultima = q.field(1).asInt64();
        }
        if (m_foto.lida && linhas == m_linhas && ultima == m_ultimaTransacao)
            return {};
        m_linhas = linhas;
        m_ultimaTransacao = ultima;
        std::map<int, FotoLivro::Linha> origens;
        FotoLivro foto;
        {
            std::lock_guard lock(m_mutex);
            origens = m_origens;
            foto = m_foto;
        }
        QStringList achados = ConfereMudancasLivro(conexao, foto, origens);
        {
            std::lock_guard lock(m_mutex);
            m_foto = std::move(foto);
            m_vistas.clear();
            for (const auto &[id, l] : m_foto.linhas) {
                m_vistas.insert(id);
                m_origens.erase(id);
            }
        }
        return achados;
    } catch (const platform::db::DbError &) {
        // a test that removed or broke its database leaves no books to read
        std::lock_guard lock(m_mutex);
        m_foto = FotoLivro();
        m_vistas.clear();
        m_origens.clear();
        return {};
    }
}

} // namespace tavil::test
