#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The month agenda of the optical prescriptions and the prescriptions reports, without widgets.
namespace tavil::backoffice {

// "Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb".
QString DiaSemana(const QDate &data);

// One line of the agenda: the day label on a day's first line, the event text (empty: nothing that day),
// the date, the situation and the prescription's key.
struct TLinhaAgenda
{
    QString dia;
    QString texto;
    QDate data;
    int situacao = 0;
    int idReceita = 0;
    bool reagendamento = false;
};
// Every day of the month, with one line per prescription rescheduled ("Reagendamento - ") or due ("Prev.
// entrega - ") that day; prescriptions in situation 5 are left out.
std::vector<TLinhaAgenda> MontaAgenda(platform::db::Connection &conexao, int mes, int ano);
// The month `passo` months away (-1 back, +1 forward), the year following.
void MoveMes(int &mes, int &ano, int passo);
// The caption of the month: its Portuguese name, " de " and the year.
QString TituloMes(int mes, int ano);
// Whether the day label is painted red (weekends and national holidays).
bool DiaNaoUtil(const QDate &data);
// The first line of the day (-1 when none).
int LinhaDoDia(const std::vector<TLinhaAgenda> &linhas, int dia);

struct TDetalheReceita
{
    QString numero, vendedor, cliente, situacao, observacoes, medico;
    QDate data, reagendamento, vencimento;
    platform::Currency total;
    QString lente, lente2, armacao;
};
TDetalheReceita DetalheReceita(platform::db::Connection &conexao, int idReceita);

// Filter combos: the trimmed name padded to 60 characters and the key as six digits; back by the last 6.
QString TextoItemFiltro(const QString &nome, int chave);
int ChaveItemFiltro(const QString &texto);
struct TItemFiltro
{
    int chave = 0;
    QString nome;
};
std::vector<TItemFiltro> VendedoresFiltro(platform::db::Connection &conexao);
std::vector<TItemFiltro> SituacoesFiltro(platform::db::Connection &conexao);
std::vector<TItemFiltro> MedicosFiltro(platform::db::Connection &conexao);

// The prescriptions report.
enum class AgrupaReceitas { Situacao = 0, Vendedor, Medico };
enum class TotalizaReceitas { Situacao = 0, Vendedor, Medico, FormaPagto };
struct TFiltroReceitas
{
    QDate de, ate;
    bool porInclusao = false;                   // "Data Inclusão" instead of "Data Receita"
    int vendedor = 0, situacao = 0, medico = 0; // 0: all
    AgrupaReceitas agrupa = AgrupaReceitas::Situacao;
    TotalizaReceitas totaliza = TotalizaReceitas::Situacao;
};
struct TLinhaRelReceita
{
    QString agrupador;
    QString numero;
    QDate data;
    QString cliente;
    int idReceita = 0;
    platform::Currency total;
};
struct TItemRelReceita
{
    int idReceita = 0;
    int idIdentificador = 0;
    QString descricao;
    platform::Currency liquido;
};
struct TTotalRelReceita
{
    QString totalizador;
    platform::Currency total;
};
std::vector<TLinhaRelReceita> ConsultaReceitas(platform::db::Connection &conexao, const TFiltroReceitas &f);
std::vector<TItemRelReceita> ItensReceita(platform::db::Connection &conexao, int idReceita);
std::vector<TTotalRelReceita> TotaisReceitas(platform::db::Connection &conexao, const TFiltroReceitas &f);

// The due/rescheduling report.
struct TLinhaRelReagendamento
{
    QDate data;
    QString numero;
    QDate dtReceita;
    QString cliente;
    int idReceita = 0;
    platform::Currency total;
    QString vendedor;
};
std::vector<TLinhaRelReagendamento> ConsultaReagendamentos(platform::db::Connection &conexao,
                                                           const TFiltroReceitas &f, bool porReagendamento);

inline const QString kSemDadosRelatorio =
    QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.");

} // namespace tavil::backoffice
