/*
 * Supplies the listing query for marketplace intermediaries and checks a record before it is
 * saved. The checks run from the typed fields to the database and stop at the first refusal.
 */
#include "backoffice/documents/sale/rules/intermediador.h"

#include "platform/db/connection.h"
#include "shared/routines/db/sql_checks.h"

namespace tavil::backoffice::sale_form {

// The text before the mark, trimmed: "Nome (x)" cut at "(" gives "Nome". Without the mark the
// whole label comes back.
QString RotuloAte(const QString &rotulo, const QString &marca)
{
    const qsizetype fim = rotulo.indexOf(marca);
    return (fim < 0 ? rotulo : rotulo.left(fim)).trimmed();
}

// The inner join leaves out intermediaries whose customer is inactive or not found.
QString SqlCadastroIntermediadores()
{
    return QStringLiteral(
        "select TIM.ID_INTERMED as CODIGO, TIM.ID_CLIENTE, cast(TIM.ID_CLIENTE as varchar(45)) as DESCRICAO, "
        "TIM.IDENT_USUARIO, VCL.NOME from TB_INTERMED_MKTPLACE TIM join V_CLIENTES VCL on "
        "VCL.ID_CLIENTE = TIM.ID_CLIENTE where VCL.STATUS = 'A' order by VCL.NOME");
}

// Refusals for the two typed fields name the control concerned; the later ones leave it empty. An
// empty result means the record was accepted.
TRecusaIntermediador ValidaRegistroIntermediador(platform::db::Connection &conexao,
                                                 const TRegistroIntermediador &r)
{
    if (r.textoCliente.trimmed().isEmpty() || r.idCliente <= 0)
        return {QStringLiteral("Informe o ") + RotuloAte(kRotuloClienteIntermediador, QStringLiteral("(")) +
                    QStringLiteral("."),
                false, QStringLiteral("edtCliente")};
    // The length is taken after trimming, so blanks do not count towards the minimum of two.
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
