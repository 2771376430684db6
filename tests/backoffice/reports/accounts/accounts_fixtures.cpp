#include "accounts_fixtures.h"

#include <QString>
#include <QStringList>

#include "finance_fixtures.h"
#include "platform/db/query.h"

namespace tavil::testes::relatorios {

void CarregaPlanoContasMes(platform::db::Connection &c)
{
    CarregaContasMes(c);
    const QStringList sql{
        "delete from TB_PLANO_CONTAS where ID_CTAPLA between 901 and 905",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (901, '9.01.01.01.01', "
        "'BANCO TESTE', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (902, '9.01.01.01.1', "
        "'GRUPO SINTETICO', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (903, '9.01.01.01.02', "
        "'ANALITICA PARADA', 'A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (904, '9.01.01.01.03', "
        "'INATIVA', 'I')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (905, '9.01.01.01.04', "
        "'AAA DESPESA', 'A')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (901, 'ENTRADA', 901, 'D', 100, '2024-03-05', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (902, 'SAIDA', 901, 'C', 250, '2024-03-20', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (903, 'DEPOIS', 901, 'D', 999, '2024-04-01', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (904, 'SINTETICA', 902, 'D', 70, '2024-03-05', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (905, 'INATIVA', 904, 'D', 10, '2024-03-05', '10:00:00')",
        "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO) "
        "values (906, 'DESPESA', 905, 'C', 40, '2024-03-10', '10:00:00')",
        "update TB_CTAREC_BAIXA set ID_CTAPLA = 901 where ID_BAIXA in (1, 2)",
        "update TB_CTAREC_BAIXA set ID_CTAPLA = 902 where ID_BAIXA = 3",
        "update TB_CTAPAG_BAIXA set ID_CTAPLA = 901 where ID_BAIXA in (1, 2)",
    };
    for (const QString &s : sql) {
        platform::db::Query q(c, s);
        q.execute();
    }
}

} // namespace tavil::testes::relatorios
