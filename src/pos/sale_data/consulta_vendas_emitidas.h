#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/browse/grid_filters.h"

namespace tavil::platform::db {
class Connection;
}

// The issued-sales list query without widgets: the filter state of the window in, the SQL text and its
// bound values out. The query is rebuilt on every refresh from one common-table expression (the candidate
// sales per model and status) and one or two outer selects (the list's fields). Column conditions are kept
// as structured (key, value) pairs and turned into bound conditions on each build, so every value the user
// typed, the server's date and the start-date limit reach the database as parameters.
namespace tavil::pos {

// Menu keys of "Exibir".
namespace filtro {
inline const QString Dia = QStringLiteral("filtro_dia");
inline const QString Pendente = QStringLiteral("filtro_pendente");
inline const QString Autorizado = QStringLiteral("filtro_autorizado");
inline const QString Cancelado = QStringLiteral("filtro_cancelado");
inline const QString Inutilizado = QStringLiteral("filtro_inutilizado");
inline const QString Contingencia = QStringLiteral("filtro_contingencia");
inline const QString DiaEPendente = QStringLiteral("filtro_dia_e_pendente");
// Column keys.
inline const QString DataPeriodo = QStringLiteral("filtro_data_periodo");
inline const QString Numero = QStringLiteral("filtro_numero");
inline const QString Chave = QStringLiteral("filtro_chave");
inline const QString FormaPagto = QStringLiteral("filtro_fpagto");
inline const QString Caixa = QStringLiteral("filtro_caixa");
inline const QString Valor = QStringLiteral("filtro_valor");
inline const QString Cliente = QStringLiteral("filtro_cliente");
inline const QString Hora = QStringLiteral("filtro_hora");
inline const QString TipoEmissao = QStringLiteral("filtro_tipo_emissao");
inline const QString CpfCnpj = QStringLiteral("filtro_cpf_cnpj");
inline const QString Status = QStringLiteral("filtro_status");
inline const QString DescricaoStatus = QStringLiteral("filtro_descricao_status");
// Type keys.
inline const QString TipoTodos = QStringLiteral("filtro_tipo_todos");
inline const QString TipoNFCe = QStringLiteral("filtro_tipo_nfce");
inline const QString TipoSAT = QStringLiteral("filtro_tipo_sat");
} // namespace filtro

bool EhChaveMenu(const QString &chave);
bool EhChaveColuna(const QString &chave);

// The zero date of the period (30/12/1899) and the open end (01/01/3000) of "every date".
QDate DataZeroFiltro();
QDate DataFinalAberta();

// One column condition: the key, the value as typed (texts) and the period (filtro_data_periodo).
struct TCondicaoColunaVenda
{
    QString chave;
    QString valor;
    QDate inicial, final;
};

// The filter state of the issued-sales window.
struct TFiltroVendasEmitidas
{
    QString sFiltro = filtro::DiaEPendente;
    QString sFiltroTipo = filtro::TipoTodos;
    QString sValorFiltro;
    QDate dInicial, dFinal; // null: the zero date
    bool FFiltroColuna = false;
    // The accumulated column conditions, in the order they were added (one per key).
    QList<TCondicaoColunaVenda> sFiltrosColunas;
    // The menu filter whose CF-e condition is kept for the column filters ("" none) and the day it was
    // built for; the NFC-e one is recorded but a column filter never reuses it.
    QString sFiltroMenuSAT, sFiltroMenuNFCe;
    QDate dataFiltroMenu;
    // ", " and the key of each of "CFes Pendentes", "Autorizados", "Cancelados", "Inutilizados" that built
    // the kept CF-e condition; "limpar" after the filter dialog's "Limpar Filtro".
    QString sFiltroComposto;

    // A menu filter: the key (empty: the filter button, whose dialog already set sFiltro) and, unless from
    // the button, the typed value cleared.
    void AplicaFiltroMenu(const QString &chave);
    // The type filter: the column conditions and the fragments cleared, every date, the type set.
    void AplicaFiltroTipo(const QString &tipo);
    // "Limpar Filtro" of the filter dialog, on the window's side.
    void LimpaFiltros();
    // Adds (or replaces, for the same key) the column condition of sFiltro; false when sFiltro is no
    // column key.
    bool AdicionaFiltroColuna();
};

// What the query needs besides the filter state.
struct TContextoConsultaVendas
{
    QString ambiente;            // NFCE_AMBIENTE
    QDate hoje;                  // the server's date
    int diasRegistroInicial = 0; // REGISTRO_INICIAL (0: no limit)
    QString campoOrdem;          // a list field; empty: DT_EMISSAO then NF_NUMERO, descending
    bool ordemDescendente = false;
};

struct TConsultaVendas
{
    QString sql;
    shared::ParametrosFiltro parametros;
};

// The refresh's part without widgets: under a menu key the column conditions and the fragments are
// cleared and the fragments rebuilt; under a column key its condition is added; then the SQL. A value that
// does not fit its column (a number, an amount) raises platform::EConvertError with a clear message.
TConsultaVendas MontaConsultaVendas(TFiltroVendasEmitidas &estado, const TContextoConsultaVendas &contexto);

// The list's fields in the order of the outer selects.
const QStringList &CamposListaVendas();

// The detail queries of a sale (parameter :ID_NFVENDA): its payment forms and its items.
QString SQLFormasPagamentoVenda();
QString SQLItensVenda();

// The expression of a list field over the NFC-e sale (`tnf`, TB_NFVENDA) and its document (`nfe`, V_NFCE):
// "CONTINGENCIA" ('S'/'N'), "ID_PDV" (the register) and the other list fields.
QString ExpressaoCampoNFCe(const QString &campo);

// An authorised NFC-e: number, issue date (invalid when empty), customer, key, "Contingência"/"Normal",
// status, its description ("Não Processada" when none), till (0 when none) and total.
struct TNFCeAutorizada
{
    int numero = 0;
    QDate emissao;
    QString cliente, chave, tipo, status, descricao;
    int caixa = 0;
    bool temCaixa = false;
    platform::Currency total;
};

// The model-65 sales of environment `ambiente` whose NFC-e has status 100, the newest first. A failed read
// raises.
QList<TNFCeAutorizada> LeNFCeAutorizadas(platform::db::Connection &conexao, const QString &ambiente);

} // namespace tavil::pos
