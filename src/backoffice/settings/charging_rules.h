#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The widget-free rules of the settings pages "Cobrança", "Contas" and the e-mail checks: the interest
// conversions between daily, monthly and annual rates, the encodings of the options that are not plain
// check boxes, the 17 accounting events and their keys, and the checks made before a save.
namespace tavil::backoffice {

// --- interest ---

// Month and year lengths of compound conversions: 30/360 with the "full month" option, otherwise the
// business days 21/252. Simple interest always uses 30 and 360.
int DiasMesJuros(bool mesCheio);
int DiasAnoJuros(bool mesCheio);

// A compound rate of `taxa` % over `periodosOrigem` periods as the rate over `periodosDestino` periods:
// ((1 + taxa/100) ^ (destino/origem) - 1) x 100.
double ConverteTaxaComposta(double taxa, double periodosOrigem, double periodosDestino);

struct TTaxasJuros
{
    double diaria = 0;
    double mensal = 0;
    double anual = 0;
};

// The three rates after one of them was left; `simples` selects simple interest (by 30/360).
TTaxasJuros TaxasPelaDiaria(double diaria, bool simples, int diasMes, int diasAno);
TTaxasJuros TaxasPelaMensal(double mensal, bool simples, int diasMes, int diasAno);
TTaxasJuros TaxasPelaAnual(double anual, bool simples, int diasMes, int diasAno);

// The message of a fine above the consumer code's 2 % (empty when within it).
QString AvisoMulta(double multa);

// VCTO_DIA_UTIL: "A" the previous business day, "P" the next one, "F" fixed (neither).
QString GravaVencimentoDiaUtil(bool anterior, bool proximo);
// LIMITE_DESC_RECEB_CONTAS: the trimmed digits, "100" when empty.
QString GravaLimiteDescontoRecebimento(const QString &texto);
// BLOQUEAR_VENDA_PRAZO_DIAS: the days when the option is on, "0" when off. Reading: the days (0 = off).
QString GravaBloqueioVendaPrazo(bool marcado, int dias);
int LeBloqueioVendaPrazo(const QString &armazenado);

// --- accounts ---

struct TContaParametro
{
    QString lookup;    // the look-up's object name
    QString legenda;   // its caption
    QString campo;     // the field of the one-record account set
    QString chave;     // TB_PARAMETRO key, holding the account's ID_CTAPLA
    QString descricao; // the key's description
};

// The 17 accounting events in the page's order.
const QList<TContaParametro> &ContasParametrizacoes();

// --- e-mail checks ---

struct TConfiguracaoSMTP
{
    QString remetente; // "Seu e-mail"
    QString copia;     // "E-mail de cópia"
    QString servidor;
    QString porta;
    QString usuario;
    QString senha;
};

struct TFalhaConfiguracao
{
    QString mensagem;
    QString controle; // the object name of the field to focus
};

// The checks of the SMTP fields in their order; the first failure, none when all pass.
std::optional<TFalhaConfiguracao> ValidaConfiguracaoSMTP(const TConfiguracaoSMTP &config);

// The mailbox of the hidden page: its five fields all empty or all filled (each trimmed).
bool CamposEmailCompletos(const QStringList &campos);

} // namespace tavil::backoffice
