#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The stored promotions as the promotions browse and the promotion sales reports read them.
namespace tavil::backoffice {

struct TLinhaPromocao
{
    int id = 0;
    platform::Currency qtd;
    QString tipo;
    platform::Currency det;
    QDate inicio;
    QDate fim;
    int limite = 0;
    QString tipopromo;
    QString descricao;
    QString status; // "AGUARDANDO", "VENCIDA", "ATIVA", "REJEITADA"
};

// The browse's statement (parameter :HOJE), newest id first; TIPOPROMO and DESCRICAO come empty, to be
// filled with TextosPromocao.
QString SQLBrowsePromocoes();
// The type's list label and description of a promotion (quantity cut to 10 characters).
void TextosPromocao(const QString &tipo, platform::Currency qtd, platform::Currency det, QString &tipopromo,
                    QString &descricao);
std::vector<TLinhaPromocao> ListaPromocoesArmazenadas(platform::db::Connection &conexao, const QDate &hoje);

struct TArtigoPromocao
{
    int id = 0;
    QString produtonome;
    QString codigobarras;
};
std::vector<TArtigoPromocao> ItensPromocao(platform::db::Connection &conexao, int idPromocao);

// Deletes the promotion with its articles, benefit articles and payment forms (one transaction).
void ExcluiPromocao(platform::db::Connection &conexao, int idPromocao);
void RejeitaPromocao(platform::db::Connection &conexao, int idPromocao);

struct TFiltroRelPromocao
{
    QDate de;
    QDate ate;
    bool agrupado = false;
    bool porCodigoBarras = false; // the bar-code report (also leaves out cancelled sales)
    QString codigoBarras;         // digits only; empty: every item
};

struct TLinhaRelPromocao
{
    int id_nfvenda = 0;
    QDate dt_emissao;
    QString status;
    QString cod_barra;
    QString produto;
    int nf_numero = 0;
    QString tipopromo;
    QString promocao;
    platform::Currency vlr_unit;
    platform::Currency qtd_item;
    platform::Currency vlr_desc;
    platform::Currency tot_desconto;
    platform::Currency tot_nf;
};

// The rows of the two reports; raises std::runtime_error("Sem informações para o período selecionado!")
// when there is none.
std::vector<TLinhaRelPromocao> RelatorioPromocoesVendas(platform::db::Connection &conexao,
                                                        const TFiltroRelPromocao &filtro);

} // namespace tavil::backoffice
