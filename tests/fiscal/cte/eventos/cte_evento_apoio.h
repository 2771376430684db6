#pragma once

// Helpers of the CT-e event tests.

#include <QDateTime>
#include <QString>

#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/dfe/access_key.h"

namespace cte_evento {

inline const char *kPastaCTe = "cte/PL_CTe_400";
inline const QString kCNPJEmitente = QStringLiteral("11222333000181");
inline const QString kCNPJTomador = QStringLiteral("04252011000110");

// A valid road CT-e key of that state (model 57, series 1, number 123).
inline QString chaveCTe(int uf = 35, const QString &cnpj = QStringLiteral("11222333000181"))
{
    const QString corpo = QString::number(uf).rightJustified(2, QLatin1Char('0')) + QStringLiteral("2612") +
                          cnpj + QStringLiteral("57") + QStringLiteral("001") + QStringLiteral("000000123") +
                          QStringLiteral("1") + QStringLiteral("12345678");
    int dv = 0;
    tavil::fiscal::CalculaDigitoChave(corpo, dv);
    return corpo + QString::number(dv);
}

inline tavil::platform::TDateTime momento(int dia = 19, int hora = 14)
{
    return tavil::platform::TDateTime::fromDateTime(QDateTime(QDate(2026, 12, dia), QTime(hora, 30, 15)));
}

// A service-disagreement event of the store (the taker) about that key.
inline void preencheDesacordo(tavil::fiscal::cte::TInfEvento &ev, const QString &chave)
{
    ev.chCTe = chave;
    ev.CNPJ = kCNPJTomador;
    ev.nSeqEvento = 1;
    ev.dhEvento = momento();
    ev.tpEvento = tavil::fiscal::TfscTpEvento::tePrestDesacordo;
    ev.detEvento.xOBS = QStringLiteral("Prestação do Serviço em Desacordo");
}

// Signature values of the right shape (not a real signature), so the whole event meets its schema.
inline void assinaturaDeForma(tavil::fiscal::cte::TInfEventoCollectionItem &item)
{
    item.signature.URI = QStringLiteral("#ID610110");
    item.signature.DigestValue = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    item.signature.SignatureValue = QStringLiteral("AAAA");
    item.signature.X509Certificate = QStringLiteral("AAAA");
}

} // namespace cte_evento
