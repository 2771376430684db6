#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

// The notary service's protest remittance (layout "043", 600 columns): per notary district a header, the
// titles and a trailer. Pure functions over the store, the district block and the title.
namespace tavil::backoffice::bankfiles {

struct TApresentanteCartorio
{
    QString Codigo; // the store's presenter code at the service (3 characters)
    QString Nome;   // the store's name
    QString Cnpj;
    QString EndTipo;
    QString EndLograd;
    QString EndNumero;
    QString Cep;
    QString Cidade;
    QString Uf;
    QString CodConta; // the credited account's branch followed by its beneficiary code
};

struct TTituloCartorio
{
    int IdCtarec = 0;
    QString NossoNum; // as stored (the file takes its last 15 characters)
    QString Especie = QStringLiteral("03");
    QString Documento;
    QDate DtEmissao;
    QDate DtVencto;
    platform::Currency Valor;
    QString PracaProtesto;
    QString Aceite;
    QString NomeDevedor;
    QString IdentificacaoDevedor; // CNPJ or CPF
    QString DocumentoDevedor;     // identity card
    QString EndTipo;
    QString EndLograd;
    QString EndNumero;
    QString Cep;
    QString Cidade;
    QString Uf;
    QString Bairro;
    QString Comarca; // the notary district's code (empty: none)
};

// One district's block: its counts and the remittance number it takes.
struct TBlocoCartorio
{
    int NumeroRemessa = 0;
    int Titulos = 0;
    int PorIndicacao = 0; // titles of species "03"
    QString Comarca;
    platform::Currency Total;
};

// The file's species of a wallet species code ("03" gives "DMI"; an unknown code "OU").
QString EspecieCartorio(const QString &codigo);
// The description of a notary occurrence type ("2" gives "Protestado"; an unknown type nothing).
QString DescricaoOcorrenciaCartorio(const QString &tipo);

QString HeaderCartorio(const TApresentanteCartorio &a, const TBlocoCartorio &b, const QDate &data);
QString TituloCartorio(const TApresentanteCartorio &a, const TTituloCartorio &t, int sequencia);
QString TrailerCartorio(const TApresentanteCartorio &a, const TBlocoCartorio &b, const QDate &data,
                        int sequencia);

// "B" + presenter + ddmm + "." + yy + the day's generation digit (1 to 9); empty past the ninth.
QString NomeArquivoCartorio(const QString &apresentante, const QDate &data, int geracaoDoDia);

} // namespace tavil::backoffice::bankfiles
