/*
  Views of the accounting database.
*/

/* Liquidations of commitments: one row per liquidation entry, positive for
   a liquidation and negative for its annulment, dated on the liquidation
   day. */
CREATE VIEW VIEWLIQ (ID, PKEMP, DATAE, VADEM, HISTORICO) AS
  SELECT L.ID, L.PKEMP, L.DATAE, L.VADEM, L.HISTORICO
  FROM LIQUIDACAO L;
