#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "backoffice/registrations/products/product_record.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The product save without widgets: the product row, its identifiers with their rows and the product-wide
// rows are written in ONE transaction, with keys drawn from the generators inside it. A failure rolls the
// whole save back (no half product stays behind and the next save inserts the product once) and the
// record keeps the user's data as it was. After the commit come the rows that only follow a saved product:
// the description audit, the register keys of the point of sale, the stock-change log and the register
// count.
namespace tavil::backoffice {

// What started the save: the OK button, "Anterior"/"Próximo" (save and move, no success message) or a
// control that saves a new product without closing the form.
enum class OrigemGravacao { Ok, Anterior, Proximo, SemSair };

// A step of a later tab (restaurant sizes, packages, fuel data...) written in the save's transaction after
// the product-wide rows; it raises to fail the save. `idIdentificador` is the last identifier written.
using EtapaGravacaoProduto = std::function<void(platform::db::Transaction &transacao,
                                                const TCadastroProduto &cadastro, int idIdentificador)>;

struct TContextoGravacaoProduto
{
    platform::db::Connection *conexao = nullptr;
    qint16 idFuncionario = 0;
    QString build;
    int casasDecimaisPreco = 2;
    int casasDecimaisQtde = 4;
    // MULTI_EMPRESA_ATIVO and MULTI_EMPRESA_ESTOQUE both "S": price changes go to the other companies.
    bool multiEmpresaEstoque = false;
    // How long a row held by another station is waited for before the save gives up (seconds); 0: the
    // installation's bound (shared::EsperaTravaSegundos).
    int esperaBloqueioSegundos = 0;
    OrigemGravacao origem = OrigemGravacao::Ok;
    std::vector<EtapaGravacaoProduto> etapasComplementares;
    // The company uses the tax-rule service (IMENDES "S"): on a stored product whose last goods row was
    // queried ("C") with its bar code unchanged, the tax fields changed since the load get audit rows in
    // the save's transaction and the row becomes changed by the user ("A"). `comoCarregado` is the record
    // as loaded (without it nothing is audited); `taxasIguais` is IMENDES_TAXAS_IGUAIS.
    bool consultaTributaria = false;
    bool taxasIguais = false;
    const TCadastroProduto *comoCarregado = nullptr;
};

struct TResultadoGravacao
{
    bool sucesso = false;
    QString erroPrincipal; // of the product row, the price history or an unexpected error
    QString erroLinha;     // of an identifier's row statements
    bool conflito = false; // another station holds a row (deadlock, update conflict, lock timeout)
    // Messages to show, in order (a step's own message, then the failure report or the success message).
    struct Mensagem
    {
        QString texto;
        platform::MessageKind tipo = platform::MessageKind::Information;
    };
    std::vector<Mensagem> mensagens;
    // The messages of the stock-change log that could not be written (the product is saved).
    QStringList avisosPosGravacao;
};

// The failure texts.
QString
MensagemFalhaGravacao(); // "Não foi possível gravar os dados.\rEntre em contato com o suporte técnico."
QString MensagemConflitoGravacao(); // "...Verifique se outro usuário está alterando este cadastro..."

// The bar code of a weighed product ("2", the identifier with five digits, "0"), replacing the placeholder
// "2" + "00000" + ... + "0" of a "KG"/"KU" product; empty when the code is not the placeholder. An identifier
// of more than five digits does not fit the seven characters: `cabe` becomes false.
QString CodigoBarrasPesado(const QString &codBarra, const QString &uniMedida, int idIdentificador,
                           bool *cabe);

// The weighed-product code of an identifier: "2", the identifier with at least five digits, "0" (an unsaved
// identifier 0 gives the placeholder the save replaces).
QString CodigoProdutoPesado(int idIdentificador);

// Writes the record. On success the record receives its keys (product, identifiers, service), its rows
// become loaded ("X") and the loaded values follow what was written; on failure it is left as it was.
TResultadoGravacao GravaProduto(TCadastroProduto &cadastro, const TContextoGravacaoProduto &contexto);

} // namespace tavil::backoffice
