#include "backoffice/documents/sale/rules/intermediador.h"

#include "backoffice/documents/lines/query_binding.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::sale_form {

namespace {

const QString kSelecao =
    QStringLiteral("select VCL.ID_CLIENTE, VCL.NOME, VCL.CPF_CNPJ, TIM.ID_INTERMED, "
                   "TIM.IDENT_USUARIO from V_CLIENTES VCL join TB_INTERMED_MKTPLACE TIM on "
                   "TIM.ID_CLIENTE = VCL.ID_CLIENTE where VCL.STATUS = 'A'");

const QString kSelecaoClientes = QStringLiteral(
    "select VCL.ID_CLIENTE, VCL.NOME, VCL.CPF_CNPJ from V_CLIENTES VCL where VCL.STATUS = 'A'");

// The search both lists share: digits below 6 by customer id, 6 and more by the formatted document in
// `condicaoDocumento` (one "?" per use), otherwise or when nothing was found by the name's start.
void Busca(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista, const QString &selecao,
           const QString &condicaoDocumento, int usosDocumento, const QString &texto)
{
    const QString t = texto.trimmed();
    const QString digitos = shared::ApenasNumeros(t);
    if (!t.isEmpty() && digitos == t) {
        if (digitos.size() < 6) {
            items::CarregaDataSet(conexao, lista, selecao + QStringLiteral(" and VCL.ID_CLIENTE = ?"),
                                  {digitos.toInt()});
        } else {
            QVariantList valores;
            for (int i = 0; i < usosDocumento; ++i)
                valores << shared::MascaraCnpjCpf(digitos);
            items::CarregaDataSet(conexao, lista, selecao + condicaoDocumento, valores);
        }
        if (!lista.isEmpty())
            return;
    }
    items::CarregaDataSet(conexao, lista,
                          selecao + QStringLiteral(" and upper(VCL.NOME) starting with ? order by VCL.NOME"),
                          {t.toUpper()});
}

} // namespace

QString RotuloAte(const QString &rotulo, const QString &marca)
{
    const qsizetype fim = rotulo.indexOf(marca);
    return (fim < 0 ? rotulo : rotulo.left(fim)).trimmed();
}

QString RecusaIntermediador(const QString &cpfCnpj, bool cadastro)
{
    if (shared::ApenasNumeros(cpfCnpj).size() == 14)
        return {};
    return QStringLiteral("Para vincular um ") + (cadastro ? QStringLiteral("cliente a um ") : QString()) +
           QStringLiteral("Intermediador/Marketplace é necessário que o cliente possua CNPJ cadastrado. "
                          "\r\rSelecione um cliente com CNPJ cadastrado ou ajuste o cadastro deste cliente.");
}

void BuscaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                        const QString &texto)
{
    Busca(conexao, lista, kSelecao, QStringLiteral(" and VCL.CNPJ = ?"), 1, texto);
}

void CarregaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                          int idIntermed)
{
    items::CarregaDataSet(conexao, lista, kSelecao + QStringLiteral(" and TIM.ID_INTERMED = ?"),
                          {idIntermed});
}

QString SqlCadastroIntermediadores()
{
    return QStringLiteral(
        "select TIM.ID_INTERMED as CODIGO, TIM.ID_CLIENTE, cast(TIM.ID_CLIENTE as varchar(45)) as DESCRICAO, "
        "TIM.IDENT_USUARIO, VCL.NOME from TB_INTERMED_MKTPLACE TIM join V_CLIENTES VCL on "
        "VCL.ID_CLIENTE = TIM.ID_CLIENTE where VCL.STATUS = 'A' order by VCL.NOME");
}

void BuscaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                               const QString &texto)
{
    Busca(conexao, lista, kSelecaoClientes, QStringLiteral(" and (VCL.CNPJ = ? or VCL.CPF = ?)"), 2, texto);
}

void CarregaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                                 int idCliente)
{
    items::CarregaDataSet(conexao, lista, kSelecaoClientes + QStringLiteral(" and VCL.ID_CLIENTE = ?"),
                          {idCliente});
}

TRecusaIntermediador ValidaRegistroIntermediador(platform::db::Connection &conexao,
                                                 const TRegistroIntermediador &r)
{
    if (r.textoCliente.trimmed().isEmpty() || r.idCliente <= 0)
        return {QStringLiteral("Informe o ") + RotuloAte(kRotuloClienteIntermediador, QStringLiteral("(")) +
                    QStringLiteral("."),
                false, QStringLiteral("edtCliente")};
    if (r.identUsuario.trimmed().size() < 2)
        return {QStringLiteral("Informe o ") +
                    RotuloAte(kRotuloUsuarioIntermediador, QStringLiteral("(")).toLower() +
                    QStringLiteral(" entre 2 e %1 caracteres.").arg(kTamanhoIdentUsuario),
                false, QStringLiteral("edtUsuario")};
    if (!shared::ValidaValorUnico(&conexao, QStringLiteral("TB_INTERMED_MKTPLACE"),
                                  QStringLiteral("ID_CLIENTE"), QString::number(r.idCliente),
                                  QString::number(r.idIntermed), QStringLiteral("ID_INTERMED")))
        return {QStringLiteral("Intermediador/Marketplace já cadastrado."), false, QString()};
    if (const QString recusa = RecusaIntermediador(r.cpfCnpj, true); !recusa.isEmpty())
        return {recusa, true, QString()};
    return {};
}

} // namespace tavil::backoffice::sale_form
