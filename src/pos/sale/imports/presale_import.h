#pragma once

#include <vector>

#include <QDate>
#include <QList>
#include <QString>

#include "pos/sale/imports/order_lines_import.h"

// Pre-sales (restaurant tables, tabs, delivery orders, customer accounts) brought into the open sale: per
// document its seller (the first), customer, presence, the delivery's quick registration, then its lines
// (grouped or not) with the stock check of the document's total per product, the additions as surcharge and
// the fee and cover as lines or as other expenses. Nothing is written to the pre-sales: the recording closes
// those in the sale's list.
namespace tavil::pos {

// A row of the sale screen's pre-sale list.
struct TPreVendaImportar
{
    int idPreVenda = 0;
    QString tipo;    // "a Mesa nº ", ...
    QString numeros; // the card's or tab's text
    int idCartao = 0;
};

struct TOpcoesPreVenda
{
    TOpcoesImportacaoDav estoque; // VENDAS_ESTOQUE_NEGATIVO, automatic composition, contingency
    int produtoServico = 0;       // BRASK_TAXA_SERVICO_PROD
    int produtoCouvert = 0;       // BRASK_TAXA_COUVERT_PROD
    bool agrupar = false;         // NFCE_BRASK_AGUPAR_ITENS "S"
    bool braskNovo = false;       // BRASK_NOVO "S": the document mode
    QString tipoImporta;          // the document mode's kind in the sale's list ("M", "C", "P")

    static TOpcoesPreVenda Le(platform::db::Connection &conexao);
};

struct TResultadoPreVenda
{
    int documentos = 0;
    int linhas = 0;
};

inline constexpr const char *kRotuloQtdBrask = "Qtd. Brask: ";

// AbreCupomPreVenda over `lista` in its order. A database error takes out what this import added (lines,
// list rows, the header's expenses, surcharge and presence) before it propagates.
TResultadoPreVenda AbreCupomPreVenda(TVendaPdv &venda, const std::vector<TPreVendaImportar> &lista,
                                     const TOpcoesPreVenda &opcoes, const TAcoesImportacaoDav &acoes);

struct TPreVendaEncontrada
{
    int idPreVenda = 0;
    QString descCartao;
    QDate dtPreVenda;
    QString cliente;
    platform::Currency totalPagar;
};

// PesquisaPreVendas: the open pre-sales (ABERTA "S") not in `jaImportados`; `numero` typed: those whose
// description is the text (bound), else every one by description, last first.
std::vector<TPreVendaEncontrada> PesquisaPreVendas(platform::db::Connection &conexao, const QString &numero,
                                                   const QList<int> &jaImportados);

} // namespace tavil::pos
