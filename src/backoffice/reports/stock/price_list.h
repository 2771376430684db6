#pragma once

#include <array>
#include <memory>

#include <QList>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The price list ("Lista de preços") of the products a stock browse lists: the sale price and up to three
// term prices (the sale price raised by a percentage), optionally with the products' photos under their
// rows, or the sale price with the stock and the wholesale price and quantity.
namespace tavil::backoffice {

enum class TStatusListaPrecos { Todos, Ativos, Inativos };

struct TOpcoesListaPrecos
{
    bool prazos = true; // "Lista Prazos/Juros"; otherwise "Lista Preços Estoque"
    std::array<QString, 3> dias, acrescimos;
    bool agrupar = false;      // "Agrupar por Grupo de Produto" of the page
    bool porDescricao = false; // otherwise by identifier
    TStatusListaPrecos status = TStatusListaPrecos::Todos;
    QList<int> ids;         // the browse's listed products
    bool fotos = false;     // "Foto do produto" (terms page only)
    bool fotoMaior = false; // "Foto em dimenções original": one photo a line at its own size
};

// "Informe um dos dias para gerar o relatório." for a terms list without any day; empty when it may run.
QString ValidaListaPrecos(const TOpcoesListaPrecos &o);
// An empty surcharge becomes "0"; a surcharge that is no number gives the message that refuses it.
QString NormalizaAcrescimos(TOpcoesListaPrecos &o);
// The six edits in LISTA_DIA1..3 and LISTA_ACRESC1..3 (shared rows).
void GravaParametrosLista(platform::db::Connection &conexao, const TOpcoesListaPrecos &o);
// The stored values as the form shows them.
TOpcoesListaPrecos LeParametrosLista(platform::db::Connection &conexao);

struct TListaPrecos
{
    // frxDBDSLista: ID_IDENTIFICADOR, DESCRICAO, PRC_VENDA, PRC_CUSTO, PRC_1..3, QTD_ATUAL, QTD_ATACADO,
    // PRC_ATACADO, GRUPO ("SEM GRUPO" for a product without one; empty when not grouping), POSSUI_FOTO
    std::shared_ptr<platform::report::TableReportData> linhas;
    // frxDBDSFotos: ID, ID_IDENTIFICADOR, FOTO (the image's bytes), the main photo first; read only with
    // the photos asked for
    std::shared_ptr<platform::report::TableReportData> fotos;
    int lotes = 0;      // product statements run (at most 1,500 ids each)
    int lotesFotos = 0; // photo statements run
};
TListaPrecos CarregaListaPrecos(platform::db::Connection &conexao, const TOpcoesListaPrecos &o);

// The layout of the page chosen on the report base, with the variables dias1..3, p1..3, bGrupos; the terms
// page has the photos' detail band DDFotos under each row (six a line, or one at its own size).
void MontaRelListaPrecos(platform::report::Report &relatorio, bool prazos);
void ConfiguraRelListaPrecos(platform::report::Report &relatorio, const TOpcoesListaPrecos &o,
                             const TListaPrecos &lista, const QString &mascaraQuant,
                             const QString &mascaraPreco);

} // namespace tavil::backoffice
