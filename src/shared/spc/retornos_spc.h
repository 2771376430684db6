#pragma once

#include <QDateTime>
#include <QString>

#include "shared/spc/spc_registros.h"

namespace tavil::shared::spc {

// The answer of one query, from the bureau (LeRetornoConsulta) or read back from the database.
struct TRetornosSPC
{
    Registro<consumidor2> Consumidor;
    Lista<registroSPC2> Registros;
    Lista<alerta2> Alertas;
    Lista<registroCheque2> RegistrosCheque;
    Lista<chequePre2> ChequesPre;
    Lista<protesto2> Protestos;
    Lista<ccf2> CCFs;
    QString tipoConsulta;         // the product code, set by the caller before storing
    bool consultouNaBase = false; // true: the answer came from a stored query
    int codigoUsuario = 0;        // the employee who queried, set by the caller before storing
    Lista<acao2> acoes;
    Lista<participacaoEmpresa2> participacoes;
    Registro<score2> score;
    QDateTime dataConsulta; // local date and time of the reading, or the stored one
    Lista<socio2> socios;
    Registro<riskScoring2> riskScoring;
    Registro<score2> score3meses;
    Registro<score2> score12meses;
    QString protocolo_numero;
    QString protocolo_digito;
    QString ambiente; // "PRODUCAO" or "HOMOLOGACAO"

    bool operator==(const TRetornosSPC &) const = default;
};

enum class TAmbiente { homolog, producao };
enum class TConsumidor { F, J };

// "PRODUCAO" or "HOMOLOGACAO".
QString TextoAmbiente(TAmbiente ambiente);

// Reads the bureau's answer (no network, no DTD, no entities) by its fixed walk: the protocol, the
// consumer (a person's or a company's members by `tipo`), the last phone and address, the six lists and the
// 3- and 12-month scores. `agora` becomes dataConsulta. A group's `quantidade-total` or a CCF's
// `quantidade` missing or not a whole number, or a date that is no ISO date, raises ErroXmlSpc; a text that
// is not XML raises ErroXmlSpc too. An answer without `consumidor` leaves only the time, the environment and
// the protocol.
TRetornosSPC LeRetornoConsulta(const QByteArray &resposta, const QString &cpfCnpj, TConsumidor tipo,
                               TAmbiente ambiente, const QDateTime &agora);

} // namespace tavil::shared::spc
