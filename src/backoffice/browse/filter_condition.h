#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include "shared/routines/browse/grid_filters.h"

// A filter the user keeps in a browse window, as a structure: the field, its kind, the way of matching
// and the values. It is turned into an SQL condition with named parameters (never with the values in
// its text) and into the description shown to the user.
namespace tavil::backoffice {

enum class TipoCampoFiltro { Decimal, Inteiro, Data, Hora, Memo, Texto };
enum class ModoTexto { CampoInteiro, ComecandoCom, Contendo };

// A field of a module's dataset that conditions may name.
struct CampoBrowse
{
    QString nome; // upper case
    TipoCampoFiltro tipo = TipoCampoFiltro::Texto;
    int decimais = 2;
};
using CamposBrowse = QList<CampoBrowse>;

// The field of that name (ignoring case), or null.
const CampoBrowse *ProcuraCampo(const CamposBrowse &campos, const QString &nome);

struct CondicaoFiltro
{
    QString campo;  // field name of the module's dataset
    QString rotulo; // its display label
    TipoCampoFiltro tipo = TipoCampoFiltro::Texto;
    int decimais = 2; // decimal fields: the decimals of the display format
    ModoTexto modo = ModoTexto::CampoInteiro;
    QVariant valor1, valor2;  // Currency / qint64 / QDate / QTime
    QString texto;            // the typed text (double quotes already removed)
    bool aniversario = false; // date fields: day and month of the birthday
    bool excecao = false;     // the negated form ("Exceção")
    QList<CondicaoFiltro> ou; // an OR filter: its entries (the fields above are then unused)

    bool operator==(const CondicaoFiltro &o) const;
};

// The typed text as the condition takes it: double quotes removed; for the field TIPOSD "+" and "-"
// become "D" and "C".
QString TextoDigitado(const QString &campo, const QString &digitado);

// The SQL condition with parameters named `prefixo` + "_" + n. The field must be one of `campos` (of the
// kind the condition says) or DbError is raised: no other name ever reaches the text. Text matching is
// blind to case and accents (UNICODE_CI_AI); "%" and "_" typed by the user match only themselves.
shared::TCondicaoSQL CondicaoParaSQL(const CondicaoFiltro &condicao, const QString &prefixo,
                                     const CamposBrowse &campos);

// The description of the condition ("exceto " in front of an exception; OR entries "(d1) ou (d2)").
QString DescricaoCondicao(const CondicaoFiltro &condicao);

// The description as it is put into the lists: for TIPOSD every "D" becomes "+" (or, with no "D", every
// "C" becomes "-"); the order marks "»" and "«" are removed.
QString FinalizaDescricao(const QString &descricao, const QString &campo);

// Empty when the condition can be built; otherwise the message for the user ("Data final menor que a
// data inicial").
QString ErroCondicao(const CondicaoFiltro &condicao);

// A LIKE pattern that matches the text literally: "\" , "%" and "_" escaped with "\".
QString EscapaLike(const QString &texto);

} // namespace tavil::backoffice
