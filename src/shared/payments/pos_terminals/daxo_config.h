#pragma once

#include <vector>

#include <QString>

// The POS-terminal configuration as the sale screens read it: the parameter keys of the server's connection
// and the query of a till's terminals (TB_CONFIG_DAXO).
namespace tavil::shared::pos::config_daxo {

QString PARAM_Caminho_Server(); // "DAXO_CAMINHO_SERVER"
QString PARAM_Porta_Server();   // "DAXO_PORTA_SERVER"
QString PARAM_TimeOut_Server(); // "DAXO_TIMEOUT_SERVER"
QString PARAM_ImpressaoPOS();   // "DAXO_IMPRESSAO_POS"

// "case integradora when 0 then 'Vero - Banrisul' ... else '' end " (+ "as str_integradora ").
QString Str_Integradora(bool comAlias);
// The acquirer's name followed by " (nickname)" when there is one, as str_integr_apelido.
QString Str_IntegradoraApelido();
// The terminals of the till bound as :ID_PDV, with the four connection parameters as columns IP_DAXO,
// Porta_DAXO, TimeOutDAXO and Imprime_DAXO.
QString SQL_ConfigDaxo();

} // namespace tavil::shared::pos::config_daxo

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::pos {

// One terminal of a till as the card dialogs use it (a row of config_daxo::SQL_ConfigDaxo()).
struct TConfigDaxoPOS
{
    int INTEGRADORA = 0;
    int MODELO_POS = 0; // 0 "Outros", 1 "L300/P2"
    QString SERIAL_POS, CODIGO_ATIVACAO, IMP_VIA_ESTAB, IP_DAXO, Porta_DAXO;
    int TimeOutDAXO = 0;
    QString str_integradora, str_integr_apelido;
};
using TListaConfigDaxo = std::vector<TConfigDaxoPOS>;

// The till's terminals, in the table's order.
TListaConfigDaxo LeConfigDaxo(platform::db::Connection &conexao, int idPdv);

} // namespace tavil::shared::pos
