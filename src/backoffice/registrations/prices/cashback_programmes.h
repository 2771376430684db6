#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/registrations/prices/registration_checks.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The cash-back programme registration ("Cashback") without widgets: the list with its rule texts, the
// ordered save checks, the in-use checks and the write.
namespace tavil::backoffice {

QStringList ItensFatorCashback();    // "R$", "pontos" (the posting object's unit names)
QStringList ItensBaseCalcCashback(); // "Total dos Itens", "Total do Documento"

struct TCashbackCadastro
{
    int CODIGO = 0; // 0: a new programme
    QString DESCRICAO;
    QString STATUS = QStringLiteral("A");
    int FATOR = 0;
    int BASE_CALC = 0;
    int DIAS_VENC = 365;
    platform::Currency PERC_CASHBACK;
    platform::Currency VLR_GERAR_1PONTO;
    platform::Currency VLR_RESGATE_1PONTO;
    // display texts of the list
    QString FATOR_GANHO, S_FATOR, S_BASE_CALC, S_STATUS;
};

std::vector<TCashbackCadastro> ListaCashback(platform::db::Connection &conexao);

TFalhaCadastro ValidaCashback(platform::db::Connection &conexao, const TCashbackCadastro &programa,
                              const QString &statusAnterior);
bool CashbackEmUso(int codigo, const QString &acao);
// One "update or insert" in its own transaction (key from GEN_TB_CASHBACK_ID for a new programme); the
// values of the other kind are written as 0. Answers the key.
int GravaCashback(platform::db::Connection &conexao, const TCashbackCadastro &programa);
bool ExcluiCashback(platform::db::Connection &conexao, int codigo);

// "Ex.: Se gerar hoje será válido até dd/mm/yy".
QString ExemploValidadeCashback(int dias, const QDate &hoje);

} // namespace tavil::backoffice
