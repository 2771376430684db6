#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

namespace tavil::backoffice {

// One tax indicator of TB_INDICADOR_TRIBUTACAO: a named bundle of a product's tax settings that the
// product form, the line-item editor and the mass change copy from. The connection is borrowed.
//
// Values not set: an empty text, EXTIPI -1, idMotivoDeso 0; IPI, PIS and COFINS count only when their text
// reads as a number above 0.
class TIndicadorTributacao
{
public:
    explicit TIndicadorTributacao(platform::db::Connection &connection);

    // A new indicator: a copy of the active indicator with the highest key, with key 0, the description
    // "Novo Indicador" and status "A".
    void novo();
    // Loads the indicator whose key is idTributacao (a key without a row leaves everything empty).
    void consulta();
    // Validates and writes (update or insert); a new indicator (key 0) gets its key from the database and
    // idTributacao takes it. False with mensagemErro when refused; false with an empty mensagemErro when
    // the database refused the write.
    bool gravar();
    // Deletes the indicator whose key is idTributacao; false with mensagemErro when refused.
    bool excluir();

    QString mensagemErro;

    int idTributacao = 0;
    QString descricao;
    QString idCtiContrib;
    QString idCtiNContrib;
    QString CSTNFe;
    QString CSTCFe;
    QString CSOSNNFe;
    QString CSOSNCFe;
    QString CSTIPI;
    QString CENQ;
    int EXTIPI = -1;
    QString COFINS;
    QString CSTCOFINS;
    QString PIS;
    QString CSTPIS;
    platform::Currency MVA;
    QString CFOPPDV;
    QString CFOPNF;
    QString idCtiPartilha;
    QString idCtiFCP;
    QString IndEscala;
    QString CodBeneficioCFe;
    QString CodBeneficioNFe;
    platform::Currency aliqInterna;
    int idMotivoDeso = 0;
    QString status;
    QString IPI;
    QString NatReceita;

    // The number a percentage text reads as: 0 when it is not a number.
    static platform::Currency Percentual(const QString &texto);

private:
    void CarregaCampos(platform::db::Query &query);

    platform::db::Connection &connection;
};

inline const char *const kIndicadorEmUso =
    "Esse registro está sendo utilizado.\rNão será possível excluir.\r\r\nSe necessário, inative o cadastro "
    "desse indicador.";

} // namespace tavil::backoffice
