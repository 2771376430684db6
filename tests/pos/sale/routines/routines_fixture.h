/*
 * Gives the routines tests short ways to prepare and read the database: valor fetches one value as
 * text, produto writes a complete product, and teclaDaForma ties a shortcut key to a payment form.
 * They all work on the shared connection from conexao(), so what they write stays until a test
 * empties the tables.
 */
#pragma once

// The routines tests' surroundings: the station tests' database helpers, single values and products.

#include "../../station/station_fixture.h"
#include "pos/settings/payment_form_order.h"

namespace rotinas_teste {

using estacao_teste::conexao;
using estacao_teste::executa;
namespace db = tavil::platform::db;

// Reads the first column of the first row. No row, a null and a blank text all give an empty
// string, so a test cannot tell them apart here. Trimming removes the padding of fixed-width
// columns.
inline QString valor(const QString &sql)
{
    db::Query q(conexao(), sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

// Tests fill this by position, so a new field belongs at the end, with a default.
struct Produto
{
    int id;
    QString descricao;
    QString codBarra;
    QString referencia;
    QString unidade = QStringLiteral("UN");
    QString status = QStringLiteral("A");
    int tipoItem = 0;
    QVariant categoria = QVariant();
};

// One id serves all three tables. Only the TB_ESTOQUE row takes p.status; the TB_EST_PRODUTO row
// is always A.
inline void produto(const Produto &p)
{
    executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA, ID_TIPOITEM, "
                           "ID_CATEGORIA) values (:ID, :D, :S, :U, :T, :C)"),
            {p.id, p.descricao, p.status, p.unidade, p.tipoItem, p.categoria});
    executa(
        QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :E)"),
        {p.id, p.id});
    executa(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, REFERENCIA, STATUS) "
                           "values (:ID, :B, :R, 'A')"),
            {p.id, p.codBarra.isEmpty() ? QVariant() : QVariant(p.codBarra),
             p.referencia.isEmpty() ? QVariant() : QVariant(p.referencia)});
}

// Gives a payment form one of the keys the set-up lists, as the "Pagamentos" dialog saves it.
inline void teclaDaForma(int idFmaNfce, const QString &tecla)
{
    std::optional<tavil::pos::TFormaPagamentoEdicao> forma =
        tavil::pos::CarregaFormaPagamento(conexao(), idFmaNfce);
    // An ASSERT leaves only this helper; the calling test carries on after a failure.
    ASSERT_TRUE(forma.has_value()) << idFmaNfce;
    forma->tecla = tecla;
    ASSERT_EQ(tavil::pos::GravaFormaPagamento(conexao(), *forma), QString());
    // Reads the key back through the form's ID_COMANDOS, which proves the link as well as the
    // save.
    ASSERT_EQ(valor(QStringLiteral("select C.TECLA from TB_FORMA_PAGTO_NFCE F join TB_COMANDOS C on C.ID = "
                                   "F.ID_COMANDOS where F.ID_FMANFCE = %1")
                        .arg(idFmaNfce)),
              tecla);
}

} // namespace rotinas_teste
