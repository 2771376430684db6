#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Declaração de Conteúdo": the declaration that goes with goods sent by post without an invoice, built from
// one recorded sale and printed on A4.
namespace tavil::backoffice {

struct TPessoaDeclaracao
{
    QString NOME, ENDERECO1, ENDERECO2, CIDADE, UF, CEP, CNPJ;
};

struct TItemDeclaracao
{
    int NUM_ITEM = 0; // 0 on the empty rows
    QString DESCRICAO;
    double QUANTIDADE = 0;
    double PESO = 0; // unit weight
    double VALOR = 0;
    bool vazio = false;
};

struct TDeclaracaoConteudo
{
    TPessoaDeclaracao remetente;
    TPessoaDeclaracao destinatario;
    std::vector<TItemDeclaracao> itens; // at least 15 rows
    double PESOTOTALKG = 0;
    QString DECLARACAO;
    QString CIDADE;
    QString OBSERVACAO;
    int DIA = 0;
    QString MES;
    int ANO = 0;

    double totalQuantidade() const;
    double totalValor() const;
    double totalPeso() const;
};

// Splits an address text: characters 1 to `primeira` on the first line, the rest on the second.
std::pair<QString, QString> DivideEndereco(const QString &texto, int primeira);
// "janeiro" ... "dezembro".
QString MesPorExtenso(int mes);
// The declaration of a sale (`id_nfvenda`), dated `hoje`.
TDeclaracaoConteudo CarregaDeclaracao(platform::db::Connection &conexao, int idNfvenda, const QDate &hoje);
// "Não encontramos registros para declaração de conteúdo."
QString MensagemSemVendaDeclaracao();
void MontaRelatorioDeclaracao(platform::report::Report &relatorio, const TDeclaracaoConteudo &d);

} // namespace tavil::backoffice
