#include "pos/station/emitente.h"

#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::pos {

void TEmitente::Carregar(platform::db::Connection *pConnection)
{
    platform::db::Connection &conexao = shared::ConexaoOuPrincipal(pConnection);
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao,
                          QStringLiteral("select UF, ID_CIDADE, CIDADE, CNPJ, INSC_ESTAD, INSC_MUNIC, NOME, "
                                         "NOME_FANTA, DDD_COMER, FONE_COMER, END_CEP, END_TIPO, END_LOGRAD, "
                                         "END_NUMERO, END_COMPLE, END_BAIRRO, CNAE, SIMPLES from V_EMITENTE"),
                          &t);
    q.open();
    Limpar();
    if (q.eof())
        return;
    const auto texto = [&q](const char *coluna) { return q.field(QLatin1String(coluna)).asString(); };
    UF = texto("UF");
    ID_CIDADE = q.field(QStringLiteral("ID_CIDADE")).asInteger();
    CIDADE = texto("CIDADE");
    CNPJ = texto("CNPJ");
    INSC_ESTAD = texto("INSC_ESTAD");
    INSC_MUNIC = texto("INSC_MUNIC");
    NOME = texto("NOME");
    NOME_FANTA = texto("NOME_FANTA");
    DDD_COMER = texto("DDD_COMER");
    FONE_COMER = texto("FONE_COMER");
    END_CEP = texto("END_CEP");
    END_TIPO = texto("END_TIPO");
    END_LOGRAD = texto("END_LOGRAD");
    END_NUMERO = texto("END_NUMERO");
    END_COMPLE = texto("END_COMPLE");
    END_BAIRRO = texto("END_BAIRRO");
    CNAE = texto("CNAE");
    SIMPLES = shared::OpcaoSimples(texto("SIMPLES")) == shared::TOpcaoSimples::Optante;
}

void TEmitente::Limpar()
{
    UF.clear();
    ID_CIDADE = 0;
    CIDADE.clear();
    CNPJ.clear();
    INSC_ESTAD.clear();
    INSC_MUNIC.clear();
    NOME.clear();
    NOME_FANTA.clear();
    DDD_COMER.clear();
    FONE_COMER.clear();
    END_CEP.clear();
    END_TIPO.clear();
    END_LOGRAD.clear();
    END_NUMERO.clear();
    END_COMPLE.clear();
    END_BAIRRO.clear();
    CNAE.clear();
    SIMPLES = false;
}

} // namespace tavil::pos
