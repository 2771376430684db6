/*
 * Works on stock per location: lists active locations, puts a product in one, transfers
 * quantities, totals reservations, edits how an item is split, and saves or deletes the location
 * records. Movements are described in a shared::TProdutoLocais entry and applied by its
 * incluirProduto or alterarProduto. TLocaisDoItem edits a copy: consultarLocais fills `linhas`,
 * alteraQtdMovimentar changes a row and the running total, and atualizarProdutoLocais must follow
 * for the edits to reach the shared entries. Input refusals come back as a message with a
 * control's name.
 */
#include "backoffice/registrations/products/location_operations.h"

#include <algorithm>

#include "backoffice/registrations/products/product_catalogues.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

using platform::db::Query;
using platform::db::Transaction;

std::vector<shared::TLocal> LocaisAtivos(platform::db::Connection &conexao, int exceto)
{
    std::vector<shared::TLocal> r;
    // STATUS is compared directly, so a location with a null status is left out.
    Query q(conexao,
            QStringLiteral("select ID_LOCAL, DESCRICAO, STATUS from TB_ESTOQUE_LOCAIS where STATUS = 'A' "
                           "and ID_LOCAL <> :EXCETO order by DESCRICAO"));
    q.param(QStringLiteral("EXCETO")).setInteger(exceto);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

std::optional<TRecusaLocal> IncluiLocalProduto(platform::db::Connection &conexao, int idIdentificador,
                                               int idLocal, Currency quantidade, bool localPadrao,
                                               qint16 idFuncionario)
{
    if (idLocal <= 0)
        return TRecusaLocal{QStringLiteral("Informe um Local!"), QStringLiteral("dbcbLocal")};
    shared::TProdutoLocais pl(&conexao);
    pl.idFuncionario = idFuncionario;
    pl.produtoLocal = {};
    pl.produtoLocal.idIdentificador = idIdentificador;
    pl.produtoLocal.idLocal = idLocal;
    // For a new row the quantity moved and the resulting balance are the same figure.
    pl.produtoLocal.qtdLocal = quantidade;
    pl.produtoLocal.qtdNova = quantidade;
    pl.produtoLocal.localPadrao = localPadrao ? QStringLiteral("S") : QStringLiteral("N");
    pl.incluirProduto();
    return std::nullopt;
}

// Checks the caller's figures without touching the database, and the first failure is the one
// reported. With 10 at the source, 10 may be transferred, while 0 and 11 are refused.
std::optional<TRecusaLocal> ValidaTransferencia(const TTransferenciaLocal &t)
{
    if (t.idLocalDestino <= 0)
        return TRecusaLocal{QStringLiteral("Informe um local de destino!"),
                            QStringLiteral("dbcbLocalDestino")};
    if (t.quantidade <= Currency(0))
        return TRecusaLocal{QStringLiteral("Quantidade para transferir deve ser maior que 0 (zero)!"),
                            QStringLiteral("edtQtdDestino")};
    if (t.quantidade > t.qtdAtual)
        return TRecusaLocal{
            QStringLiteral("Quantidade de Destino deve ser menor ou igual a quantidade atual!"),
            QStringLiteral("edtQtdDestino")};
    return std::nullopt;
}

std::optional<TRecusaLocal> TransfereLocal(platform::db::Connection &conexao, const TTransferenciaLocal &t)
{
    if (auto recusa = ValidaTransferencia(t))
        return recusa;
    Transaction tr(conexao);
    shared::TProdutoLocais pl(&conexao, &tr);
    pl.idFuncionario = t.idFuncionario;
    pl.produtoLocal.idIdentificador = t.idIdentificador;

    // The destination's row, when the product has one there.
    std::optional<shared::TProdutoLocal> destino;
    {
        // The lock holds the destination's row until the transaction ends, so its balance cannot
        // be changed by another transaction between this read and the update below. Finding no row
        // leads to an insert instead.
        Query q(conexao,
                QStringLiteral(
                    "select QTD_LOCAL, QTD_RESERVADA from TB_EST_PRODUTO_LOCAIS where ID_IDENTIFICADOR = "
                    ":ID and ID_LOCAL = :LOCAL with lock"),
                &tr);
        q.param(QStringLiteral("ID")).setInteger(t.idIdentificador);
        q.param(QStringLiteral("LOCAL")).setInteger(t.idLocalDestino);
        q.open();
        if (!q.eof()) {
            destino = shared::TProdutoLocal{};
            destino->qtdLocal = q.field(0).asCurrency();
            destino->qtdReservada = q.field(1).asCurrency();
        }
    }

    shared::TProdutoLocal origem;
    origem.idIdentificador = t.idIdentificador;
    origem.idLocal = t.idLocalAtual;
    // The change is signed while the balances before and after are plain. Moving 3 from a location
    // with 10 to one with 4 gives -3, 10 and 7 here, and +3, 4 and 7 for the destination. Each
    // entry names the other location as its linked one.
    origem.qtdLocal = Currency(0) - t.quantidade;
    origem.qtdReservada = t.qtdReservada;
    origem.idLocalVinculado = t.idLocalDestino;
    origem.qtdAnterior = t.qtdAtual;
    origem.qtdNova = t.qtdAtual - t.quantidade;
    pl.produtoLocal = origem;
    pl.alterarProduto();

    shared::TProdutoLocal entrada;
    entrada.idIdentificador = t.idIdentificador;
    entrada.idLocal = t.idLocalDestino;
    entrada.qtdLocal = t.quantidade;
    entrada.idLocalVinculado = t.idLocalAtual;
    entrada.localPadrao = QStringLiteral("N");
    if (destino) {
        // The destination keeps its own reserved quantity.
        entrada.qtdReservada = destino->qtdReservada;
        entrada.qtdAnterior = destino->qtdLocal;
        entrada.qtdNova = destino->qtdLocal + t.quantidade;
        pl.produtoLocal = entrada;
        pl.alterarProduto();
    } else {
        // Without a row there the balance starts from zero: moving 3 gives 0 before and 3 after,
        // and the new row is not marked as the default location.
        entrada.qtdAnterior = Currency(0);
        entrada.qtdNova = t.quantidade;
        pl.produtoLocal = entrada;
        pl.incluirProduto();
    }
    // Committed only after both movements, so the source is not reduced without the destination
    // receiving the quantity.
    tr.commit();
    return std::nullopt;
}

// Totals the product's reservations while listing them. The difference may be negative: 10 in
// stock with reservations of 4 and 8 gives 12 reserved and -2; without reservations it equals
// `qtdAtual`.
TReservasProduto LeReservas(platform::db::Connection &conexao, int idIdentificador, Currency qtdAtual)
{
    TReservasProduto r;
    Query q(conexao, QStringLiteral("select TIPO, NUMERO, QTD_RESERVADA, DT_DOCUMENTO from V_RESERVAS "
                                    "where ID_PRODUTO = :ID order by TIPO, NUMERO"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    for (q.open(); !q.eof(); q.next()) {
        TReserva res{q.field(0).asString(), q.field(1).asInteger(), q.field(2).asCurrency(),
                     q.field(3).asDate()};
        r.qtdReservada = r.qtdReservada + res.qtdReservada;
        r.reservas.push_back(res);
    }
    r.diferenca = qtdAtual - r.qtdReservada;
    return r;
}

// Rebuilds `linhas` from the entries already held, or from the product's own locations when there
// are none. Unsaved edits in `linhas` are lost, since it is cleared first.
void TLocaisDoItem::consultarLocais(int idIdentificador)
{
    linhas.clear();
    m_prodLocais.produtoLocal.idIdentificador = idIdentificador;
    bool leuDoProduto = false;
    if (m_prodLocais.produtoLocais.empty()) {
        // The document link is set aside and blanked for this read, then put back so that later
        // work still finds the document.
        const shared::TDocumentoVinculado doc = m_prodLocais.docVinculado;
        m_prodLocais.docVinculado = {};
        m_prodLocais.consultarProdutoLocais();
        m_prodLocais.docVinculado = doc;
        leuDoProduto = true;
    }
    Qtd_Movimentar = Currency(0);
    for (const auto &e : m_prodLocais.produtoLocais) {
        // A copy, so edits leave the shared entry alone until atualizarProdutoLocais. The item
        // link moves to idVinculoAlteracao and is zeroed in its own field.
        shared::TProdutoLocal l = *e;
        l.idVinculoAlteracao = e->idVinculoItem;
        l.idVinculoItem = 0;
        Qtd_Movimentar = Qtd_Movimentar + l.qtdMovimentar;
        linhas.push_back(l);
    }
    // Entries held from before may cover only some locations, so the product's other active ones
    // are added with zero quantities. With location 1 held and 1 and 2 active, only 2 is appended,
    // and the total stays as it was.
    if (!leuDoProduto) {
        shared::TProdutoLocais ativos(&m_prodLocais.conexao(), m_prodLocais.transacao());
        ativos.produtoLocal.idIdentificador = idIdentificador;
        ativos.consultarProdutoLocais(shared::TProdutoLocais::Filtro::SomenteAtivos);
        for (const auto &e : ativos.produtoLocais) {
            const bool presente =
                std::any_of(linhas.begin(), linhas.end(),
                            [&](const shared::TProdutoLocal &l) { return l.idLocal == e->idLocal; });
            if (presente)
                continue;
            shared::TProdutoLocal l = *e;
            l.qtdMovimentar = l.qtdMovimentada = Currency(0);
            l.idVinculoAlteracao = e->idVinculoItem;
            l.idVinculoItem = 0;
            linhas.push_back(l);
        }
    }
}

void TLocaisDoItem::alteraQtdMovimentar(int linha, Currency valor)
{
    auto &l = linhas.at(size_t(linha));
    // Adjusts the total by the difference, so it must run before the row is overwritten: a total
    // of 5 with a row going from 2 to 4 becomes 7.
    Qtd_Movimentar = Qtd_Movimentar + valor - l.qtdMovimentar;
    l.qtdMovimentar = valor;
}

void TLocaisDoItem::atualizarProdutoLocais()
{
    m_prodLocais.produtoLocais.clear();
    for (const auto &l : linhas) {
        // A row is dropped only when both quantities are zero or less. One that had moved 3 and is
        // now set to 0 stays, so its earlier movement remains known.
        if (l.qtdMovimentar <= Currency(0) && l.qtdMovimentada <= Currency(0))
            continue;
        m_prodLocais.produtoLocais.push_back(std::make_shared<shared::TProdutoLocal>(l));
    }
}

} // namespace tavil::backoffice

namespace tavil::backoffice {

// `id` goes in and out: zero or less is sent as 0, and on success it receives the id held by the
// location record. On a refusal or database error it keeps its value.
TResultadoCadastro GravaLocalEstoque(platform::db::Connection &conexao, int &id, const QString &descricao,
                                     bool ativo)
{
    TResultadoCadastro r;
    if (descricao.trimmed().isEmpty()) {
        r.mensagem = QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Descrição"));
        r.tipo = platform::MessageKind::Warning;
        r.foco = QStringLiteral("KvDBEditDescricao");
        return r;
    }
    shared::TLocaisEstoque locais(&conexao);
    locais.local.idLocal = std::max(id, 0);
    // Trimmed before the cut, so leading blanks do not use up the 60 characters.
    locais.local.descricao = descricao.trimmed().left(60);
    locais.local.status = ativo ? QStringLiteral("A") : QStringLiteral("I");
    try {
        locais.incluirLocal();
    } catch (const platform::db::DbError &e) {
        r.mensagem = e.message();
        r.tipo = platform::MessageKind::Error;
        return r;
    }
    id = locais.local.idLocal;
    r.gravado = true;
    return r;
}

// A database error, such as a refused delete, becomes an Information message here, where
// GravaLocalEstoque reports Error. Other exception types pass through to the caller.
TResultadoCadastro ExcluiLocalEstoque(platform::db::Connection &conexao, int id)
{
    TResultadoCadastro r;
    shared::TLocaisEstoque locais(&conexao);
    locais.local.idLocal = id;
    try {
        locais.excluirLocal();
    } catch (const platform::db::DbError &e) {
        r.mensagem = e.message();
        r.tipo = platform::MessageKind::Information;
        return r;
    }
    r.gravado = true;
    return r;
}

} // namespace tavil::backoffice
